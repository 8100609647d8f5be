#pragma once
// A timed forwarder: after `sleepTime` seconds it loads `nextSceneName`, if there is one.
#include <string>

#include "platform/core/behaviour.h"

namespace kt {

class Logo : public Behaviour {
  KT_BEHAVIOUR(Logo)
 public:
  float sleepTime = 5;
  std::string nextSceneName;

  void start() override { invoke("LoadScene", sleepTime); }
  void LoadScene();
  void describe(Fields& f) override;
};

}  // namespace kt

#pragma once
// The first screen: starts loading ads and opens the main menu after three seconds.
#include "platform/core/behaviour.h"

namespace kt {

class Scene;

class Splash : public Behaviour {
  KT_BEHAVIOUR(Splash)
 public:
  void start() override;
  void describe(Fields& f) override;
};

void buildSplashScene(Scene& scene);

}  // namespace kt

#pragma once
// Types a text out letter by letter (20 a second of game time) each time its object is shown;
// hidden in the middle, it shows the whole text at once.
#include <string>

#include "platform/core/behaviour.h"

namespace kt {

class UITextMeshTypeWriter : public Behaviour {
  KT_BEHAVIOUR(UITextMeshTypeWriter)
 public:
  static constexpr double kSecondsPerLetter = 0.05;
  std::string story;

  void onEnable() override;
  void onDisable() override;
  void describe(Fields& f) override;

 private:
  Routine PlayText();
  std::string* shown();  // the text component on this object
};

}  // namespace kt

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
  Handle<Behaviour> txt;  // the text component on this object: a 3D text or a screen text
  std::string story;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void describe(Fields& f) override;

 private:
  Routine PlayText();
  std::string* shown();  // the string `txt` shows
};

}  // namespace kt

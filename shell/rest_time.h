#pragma once
// The goodbye of the daily play time: the children asleep in their room at night. It stays
// until the next day (then the main menu opens) or until a grown-up, through the gate, adds
// ten minutes.
#include "shell/screen.h"

namespace kt {

class ParentalGate;
class Scene;

class RestTimeScreen : public Screen {
  KT_BEHAVIOUR(RestTimeScreen)
 public:
  static constexpr const char* kGoodbye = "Time to rest! See you tomorrow!";
  Handle<GameObject> loadingImg;
  Handle<ParentalGate> gate;

  RestTimeScreen() : Screen({.honoursMute = true, .click = ClickSound::OwnSource, .overlay = &loadingImg, .promptButton = false}) {}
  // Behind the gate: ten more minutes, then the main menu.
  void MoreTime();
  void update() override;

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;
};

void buildRestTimeScene(Scene& scene);

}  // namespace kt

#pragma once
// The first screen: starts loading ads and opens the main menu after three seconds; meanwhile
// a short jingle plays and the title bounces in.
#include "shell/screen.h"

namespace kt {

class PopInTween;
class Scene;

class Splash : public Screen {
  KT_BEHAVIOUR(Splash)
 public:
  Handle<PopInTween> titleIn;
  Handle<AudioSource> jingle;

  Splash() : Screen({.silencesOnLeave = false, .promptButton = false}) {}
  // The leaving routine: the main menu after `seconds`.
  void OpenMenu(float seconds);

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;
};

void buildSplashScene(Scene& scene);

}  // namespace kt

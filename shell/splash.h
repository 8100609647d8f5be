#pragma once
// The first screen: starts loading ads and opens the main menu after three seconds.
#include "shell/screen.h"

namespace kt {

class Scene;

class Splash : public Screen {
  KT_BEHAVIOUR(Splash)
 public:
  Splash() : Screen({.silencesOnLeave = false}) {}

 protected:
  void opened() override;
};

void buildSplashScene(Scene& scene);

}  // namespace kt

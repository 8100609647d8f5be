#pragma once
// Leaving a screen, the one way every screen does it: time scale back to 1, the click, an
// interstitial where the screen asks for one, the exit code stored, silence, the loading
// overlay, then a timed wait on game time, the route state and the scene load.
#include <functional>
#include <string>

#include "platform/core/routine.h"

namespace kt {

class Behaviour;
class GameObject;

struct ScreenExit {
  std::string scene;                    // loaded when the wait is over
  double wait = 2;                      // seconds of game time
  std::function<void()> click;          // the screen's click sound, where it has one
  bool interstitial = false;
  int* check = nullptr;                 // where the screen keeps its exit code
  int exitCode = 0;
  bool silence = true;                  // global audio volume 0 while leaving
  GameObject* overlay = nullptr;        // the loading overlay, shown and never hidden again
  std::function<void()> writeRoute;     // route state written when the wait is over
};

// Runs the steps and starts the leaving routine on `controller`; returns the routine.
RoutineId leaveScreen(Behaviour& controller, ScreenExit exit);

}  // namespace kt

#pragma once
// Leaving a screen, the one way every screen does it: time scale back to 1, the click, an
// interstitial where the screen asks for one, the exit code stored, silence, the loading
// overlay, then a timed wait on game time, the route state and the scene load. This is the
// only place that decides whether an interstitial is asked for.
#include <functional>
#include <string>

#include "platform/core/routine.h"

namespace kt {

class Behaviour;
class GameObject;

// When leaving asks the ad service for an interstitial.
enum class Interstitial {
  Never,
  Always,
  AfterFirst,  // every time but the first of the run, counted in `ScreenExit::firstDone`
};

struct ScreenExit {
  std::string scene{};                 // loaded when the wait is over
  double wait = 2;                     // seconds of game time
  Interstitial interstitial = Interstitial::Never;
  bool* firstDone = nullptr;           // with AfterFirst: true once the first has left
  int exitCode = 0;
  int* check = nullptr;                // where the screen keeps its exit code
  std::function<void()> writeRoute{};  // route state written when the wait is over
  std::function<void()> click{};       // the screen's click sound, where it has one
  bool silence = true;                 // global audio volume 0 while leaving
  GameObject* overlay = nullptr;       // the loading overlay, shown until the next scene replaces it
  std::function<void()> failed{};      // the next scene could not be loaded: the screen takes the child back
};

// Steps before the wait: time scale 1, the click, the interstitial, the exit code.
void beginLeaving(Behaviour& controller, const ScreenExit& exit);
// Steps from the silence on; starts the leaving routine on `controller` and returns it.
RoutineId finishLeaving(Behaviour& controller, ScreenExit exit);
// Both, in one go (the rule for nearly every screen).
RoutineId leaveScreen(Behaviour& controller, ScreenExit exit);

}  // namespace kt

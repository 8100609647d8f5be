/*
 * Rewrites the control hub each frame: keys and axes first, then the held riding buttons over
 * them, so the order of the writes decides who wins. The hub is looked up by name at the start
 * only if the scene left it unset.
 */
#include "outdoor/bicycle/keyboard_controls.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/world/bicycle_controller.h"

namespace kt {

namespace {
// Steps v by 0.1 per call up to the limit, so 0.95 becomes 1; with neither key it drops straight
// to 0, and up wins over down.
float shift(bool up, bool down, float v) {
  if (up) return std::min(1.f, v + 0.1f);
  if (down) return std::max(-1.f, v - 0.1f);
  return 0;
}
}  // namespace

void keyboardControls::start() {
  if (!ctrlHub) ctrlHub = engine().find("gameScenario");
  if (!outsideControls && ctrlHub) outsideControls = ctrlHub->get<BikeControlHub>();
}

void keyboardControls::update() {
  BikeControlHub* hub = outsideControls.get();
  if (!hub) return;
  const Input& in = engine().input();
  if (!in.key("2")) {
    // A full forward axis of 1 gives about 0.9, while -1 is scaled back to -1.
    hub->Vertical = in.axis("Vertical") / 1.112f;
    if (hub->Vertical < 0) hub->Vertical *= 1.112f;  // backwards at full value
  }
  hub->Horizontal = std::clamp(in.axis("Horizontal") + steer, -1.f, 1.f);
  if (in.key("2")) hub->Vertical = 1;
  hub->VerticalMassShift = shift(in.key("f"), in.key("v"), hub->VerticalMassShift);
  hub->HorizontalMassShift = shift(in.key("e"), in.key("q"), hub->HorizontalMassShift);
  hub->rearBrakeOn = in.key("x");
  // A restart request lasts one written frame; while there is no hub it stays pending.
  hub->restartBike = in.key("r") || restartAsked_;
  restartAsked_ = false;
  hub->fullRestartBike = in.key("rshift");
  hub->reverse = in.keyPressedThisFrame("c");
  // The riding buttons: the pedal wins over the brake.
  if (velocity) hub->Vertical = kPedal;
  else if (brake) hub->rearBrakeOn = true;
  if (reverse) hub->reverse = true;
}

void keyboardControls::describe(Fields& f) {
  using K = keyboardControls;
  f.field("ctrlHub", &K::ctrlHub)
      .field("outsideControls", &K::outsideControls)
      .field("velocity", &K::velocity)
      .field("brake", &K::brake)
      .field("reverse", &K::reverse)
      .field("steer", &K::steer)
      .op("RestartBike", &K::RestartBike);
}

}  // namespace kt

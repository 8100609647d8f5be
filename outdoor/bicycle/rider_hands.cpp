/*
 * Copies the three values into the input script while any is nonzero, then once more when all
 * return to 0, which releases pedal, brake and steering before it goes quiet.
 */
#include "outdoor/bicycle/rider_hands.h"

#include <algorithm>

#include "outdoor/bicycle/keyboard_controls.h"

namespace kt {

void RiderHands::update() {
  keyboardControls* c = controls.get();
  if (!c) return;
  const bool any = throttle != 0 || brake != 0 || steer != 0;
  if (!any && !holding_) return;
  holding_ = any;
  c->velocity = throttle > 0.3f;
  c->brake = brake > 0.5f;
  c->steer = std::clamp(steer, -1.f, 1.f);
}

void RiderHands::describe(Fields& f) {
  f.field("controls", &RiderHands::controls)
      .field("throttle", &RiderHands::throttle)
      .field("brake", &RiderHands::brake)
      .field("steer", &RiderHands::steer);
}

}  // namespace kt

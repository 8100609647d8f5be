#pragma once
// The knob of the on-screen stick follows the finger, so the child sees the stick answer.
#include "platform/core/ui.h"
#include "platform/world/touch_joystick.h"

namespace kt {

class StickVisual : public Behaviour {
  KT_BEHAVIOUR(StickVisual)
 public:
  Handle<TouchJoystick> joystick;
  float reach = 60;  // canvas units at full deflection

  void update() override {
    auto* r = get<RectTransform>();
    TouchJoystick* j = joystick.get();
    if (!r || !j) return;
    Vec2 v = j->value();
    r->anchoredPosition = {v.x * reach, -v.y * reach};
  }
};

}  // namespace kt

#pragma once
// On-screen joystick: a press inside its screen area and that finger's drag give a stick
// vector. It lives on the on-screen controls object, so hiding that object turns it off.
#include "platform/core/behaviour.h"
#include "platform/core/components.h"
#include "platform/motion/joystick.h"

namespace kt {

class TouchJoystick : public Behaviour {
  KT_BEHAVIOUR(TouchJoystick)
 public:
  Rect area{0.f, 0.35f, 0.5f, 0.65f};  // fractions of the screen, top-left origin
  motion::JoystickSettings settings;
  float x = 0, y = 0;  // read-back of value()

  Vec2 value() const { return stick_.value(); }
  bool active() const { return stick_.active(); }
  Vec2 knob() const { return stick_.knob(); }

  void awake() override { stick_ = motion::Joystick(settings); }
  void update() override;
  void onDisable() override;
  void describe(Fields& f) override;

 private:
  motion::Joystick stick_;
  bool tracking_ = false;
  int pointerId_ = 0;  // the finger it follows
};

}  // namespace kt

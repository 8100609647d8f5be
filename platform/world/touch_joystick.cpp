#include "platform/world/touch_joystick.h"

#include "platform/core/engine.h"

namespace kt {

void TouchJoystick::update() {
  Input& in = engine().input();
  Vec2 screen = engine().screenSize();
  Vec2 p = in.pointerPosition();
  if (in.pointerPressedThisFrame() && screen.x > 0 && screen.y > 0 && area.contains({p.x / screen.x, p.y / screen.y})) {
    stick_.press(p);
    tracking_ = true;
  } else if (tracking_ && in.pointerHeld()) {
    stick_.drag(p);
  }
  if (tracking_ && (in.pointerReleasedThisFrame() || !in.pointerHeld())) {
    stick_.release();
    tracking_ = false;
  }
  x = stick_.value().x;
  y = stick_.value().y;
}

void TouchJoystick::onDisable() {
  stick_.release();
  tracking_ = false;
  x = y = 0;
}

void TouchJoystick::describe(Fields& f) {
  f.field("x", x);
  f.field("y", y);
  f.field("radius", settings.radius);
}

}  // namespace kt

/*
 * Turns one finger's press and drag into a stick vector, read back in x and y. Each update first
 * follows or drops the finger it tracks and only then looks for a new press inside the area, so a
 * release and a fresh press can both be handled in one frame.
 */
#include "platform/world/touch_joystick.h"

#include "platform/core/engine.h"

namespace kt {

// The stick follows the one finger that pressed inside its area, whatever other fingers do.
void TouchJoystick::update() {
  Input& in = engine().input();
  Vec2 screen = engine().screenSize();
  const Pointer* mine = tracking_ ? in.pointer(pointerId_) : nullptr;
  if (tracking_ && (!mine || !mine->held())) {
    stick_.release();
    tracking_ = false;
  } else if (mine) {
    stick_.drag(mine->position);
  }
  // The press test divides by the screen size, so a zero size skips it.
  if (!tracking_ && screen.x > 0 && screen.y > 0)
    for (const Pointer& p : in.pointers())
      if (p.phase == PointerPhase::Pressed && area.contains({p.position.x / screen.x, p.position.y / screen.y})) {
        stick_.press(p.position);
        tracking_ = true;
        pointerId_ = p.id;
        break;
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

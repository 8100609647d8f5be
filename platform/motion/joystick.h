#pragma once
// On-screen joystick: a drag from the press point (or a fixed centre) gives a stick vector
// with a dead zone, clamped to length 1. Screen points are pixels with y growing downwards;
// the stick's y is positive upwards (forward).
#include "platform/math/math.h"

namespace kt::motion {

struct JoystickSettings {
  Vec2 centre{};               // used when not floating
  float radius = 80.f;         // pixels of drag for full deflection
  float deadZone = 0.15f;      // fraction of the radius that reads as zero
  bool floating = true;        // the stick centres wherever the finger lands
};

class Joystick {
 public:
  explicit Joystick(JoystickSettings s = {}) : settings_(s), centre_(s.centre) {}

  void press(Vec2 screen);
  void drag(Vec2 screen);
  void release();

  bool active() const { return active_; }
  Vec2 value() const { return value_; }  // -1..1 per axis, length <= 1
  Vec2 centre() const { return centre_; }
  Vec2 knob() const;                     // where to draw the knob, in pixels
  JoystickSettings& settings() { return settings_; }

 private:
  void compute(Vec2 screen);

  JoystickSettings settings_;
  Vec2 centre_;
  Vec2 offset_{};  // pixels, clamped to the radius
  Vec2 value_{};
  bool active_ = false;
};

// The stick mapping on its own: pixel offset (y down) -> stick vector (y up).
Vec2 stickFromOffset(Vec2 offsetPixels, float radius, float deadZone);

}  // namespace kt::motion

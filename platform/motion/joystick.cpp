/*
 * Tracks one drag from press to release. Each accepted point updates both the knob offset and the
 * stick value, and drags are ignored until a press activates the stick.
 */
#include "platform/motion/joystick.h"

#include <algorithm>
#include <cmath>

namespace kt::motion {

namespace {
bool finite2(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}

Vec2 stickFromOffset(Vec2 offset, float radius, float deadZone) {
  if (!finite2(offset) || !std::isfinite(radius) || radius <= 0) return {};
  // The 0.99 cap keeps the divisor 1 - dz above zero. With radius 80 and dead zone 0.15, a
  // 46-pixel drag has length 0.575 and yields 0.5.
  float dz = std::isfinite(deadZone) ? std::clamp(deadZone, 0.f, 0.99f) : 0.f;
  Vec2 v{offset.x / radius, -offset.y / radius};
  float len = v.length();
  if (len <= dz || len <= 1e-9f) return {};
  // Rescale so output starts at 0 at the dead zone's edge and reaches 1 at the rim.
  float out = std::min(1.f, (len - dz) / (1.f - dz));
  return v * (out / len);
}

void Joystick::press(Vec2 screen) {
  if (!finite2(screen)) return;
  active_ = true;
  centre_ = settings_.floating ? screen : settings_.centre;
  compute(screen);
}

void Joystick::drag(Vec2 screen) {
  if (!active_ || !finite2(screen)) return;
  compute(screen);
}

void Joystick::release() {
  active_ = false;
  offset_ = {};
  value_ = {};
  if (!settings_.floating) centre_ = settings_.centre;
}

void Joystick::compute(Vec2 screen) {
  Vec2 d = screen - centre_;
  float len = d.length();
  float r = std::max(1e-3f, settings_.radius);
  offset_ = len > r ? d * (r / len) : d;
  // Takes the unclipped drag, since stickFromOffset limits the length itself.
  value_ = stickFromOffset(d, r, settings_.deadZone);
}

Vec2 Joystick::knob() const { return centre_ + offset_; }

}  // namespace kt::motion

/*
 * Turns key or touch state into a DriveIntent, then eases it into a VehicleControl. The mapper
 * keeps the last control between calls, so update should run once per frame with that frame's time
 * step.
 */
#include "platform/motion/drive_input.h"

#include <cmath>

namespace kt::motion {

DriveIntent intentFromKeys(const DriveKeys& k) {
  return {k.up || k.w, k.down || k.s, k.left || k.a, k.right || k.d};
}

DriveIntent intentFromTouches(const TouchDriveLayout& layout, std::span<const Vec2> pointers) {
  DriveIntent i;
  for (Vec2 p : pointers) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // Flags accumulate over all fingers. Zone edges are inclusive, so a finger exactly on a shared
    // edge sets both sides, which cancel out.
    i.left |= layout.steerLeft.contains(p);
    i.right |= layout.steerRight.contains(p);
    i.forward |= layout.gas.contains(p);
    i.back |= layout.brake.contains(p);
  }
  return i;
}

DriveIntent combine(DriveIntent a, DriveIntent b) {
  return {a.forward || b.forward, a.back || b.back, a.left || b.left, a.right || b.right};
}

VehicleControl DriveInputMapper::update(const DriveIntent& in, float forwardSpeed, float dtIn) {
  float dt = safeDt(dtIn);
  if (!std::isfinite(forwardSpeed)) forwardSpeed = 0;
  // Both sides held cancel out, as both pedals do.
  float steerWant = (in.right ? 1.f : 0.f) - (in.left ? 1.f : 0.f);
  // Steering against the current lock uses the return rate until it crosses centre, then the
  // slower steerRate.
  float rate = steerWant == 0.f || steerWant * current_.steer < 0 ? settings_.steerReturnRate : settings_.steerRate;
  current_.steer = approach(current_.steer, steerWant, std::fabs(rate) * dt);

  bool forward = in.forward || (settings_.autoAccelerate && !in.back);
  float throttleWant = 0, brake = 0;
  if (in.back && !in.forward) {
    if (forwardSpeed > settings_.reverseBelowSpeed) brake = 1;
    else throttleWant = -1;
  } else if (forward && !in.back) {
    if (forwardSpeed < -settings_.reverseBelowSpeed) brake = 1;  // rolling back: stop first
    else throttleWant = 1;
  }
  current_.throttle = approach(current_.throttle, throttleWant, std::fabs(settings_.throttleRate) * dt);
  // Throttle still easing off would push against the brake, so it drops to zero at once.
  if (brake > 0 && current_.throttle * forwardSpeed > 0) current_.throttle = 0;
  current_.brake = brake;
  return clamped(current_);
}

}  // namespace kt::motion

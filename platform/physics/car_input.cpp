#include "platform/physics/car_input.h"

#include <algorithm>
#include <cmath>

namespace kt::phys {

VehicleControl CarInput::update(const DriveButtons& held, float dt) {
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  // Small thumbs tap; a slower ramp on touch keeps taps from jerking the wheel.
  float rate = mode_ == ControlMode::Touch ? 3.f : 6.f;
  float target = (held.right ? 1.f : 0.f) - (held.left ? 1.f : 0.f);
  float stepMax = rate * dt;
  steer_ += std::clamp(target - steer_, -stepMax, stepMax);
  VehicleControl c;
  c.throttle = (held.forward ? 1.f : 0.f) - (held.backward ? 1.f : 0.f);
  c.brake = held.brake ? 1.f : 0.f;
  c.steer = steer_;
  return c;
}

}  // namespace kt::phys

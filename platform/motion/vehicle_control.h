#pragma once
// What drives a car or kart each frame, whoever decides it: the player's keys or touch
// controls, the AI route follower, or a scripted drive.
#include "platform/motion/motion_math.h"

namespace kt::motion {

struct VehicleControl {
  float throttle = 0;  // -1 (full reverse) .. 1 (full forward)
  float brake = 0;     // 0 .. 1
  float steer = 0;     // -1 (full left) .. 1 (full right)
  constexpr bool operator==(const VehicleControl&) const = default;
};

// Values in range; NaN becomes 0.
inline VehicleControl clamped(VehicleControl c) {
  float b = clampUnit(c.brake);
  return {clampUnit(c.throttle), b < 0 ? 0.f : b, clampUnit(c.steer)};
}

}  // namespace kt::motion

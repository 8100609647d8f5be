#pragma once
// Maps the player's keys or touch controls to a smoothed VehicleControl. Keys: arrows or WASD.
// Touch: two big steer zones (left and right), a gas pedal and a brake pedal, with an option
// that accelerates on its own so the youngest players only steer.
#include <span>

#include "platform/math/math.h"
#include "platform/motion/vehicle_control.h"

namespace kt::motion {

struct DriveKeys {
  bool up = false, down = false, left = false, right = false;  // arrows
  bool w = false, s = false, a = false, d = false;
};

// Screen areas in normalised coordinates: (0, 0) top-left, (1, 1) bottom-right.
struct ScreenRect {
  Vec2 min{}, max{};
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct TouchDriveLayout {
  ScreenRect steerLeft{{0.0f, 0.4f}, {0.25f, 1.0f}};
  ScreenRect steerRight{{0.25f, 0.4f}, {0.5f, 1.0f}};
  ScreenRect brake{{0.62f, 0.6f}, {0.8f, 1.0f}};
  ScreenRect gas{{0.8f, 0.5f}, {1.0f, 1.0f}};
};

// What the player is asking for this frame, before smoothing.
struct DriveIntent {
  bool forward = false, back = false, left = false, right = false;
};

DriveIntent intentFromKeys(const DriveKeys& k);
// Pointers in normalised screen coordinates; several fingers may be down.
DriveIntent intentFromTouches(const TouchDriveLayout& layout, std::span<const Vec2> pointers);
DriveIntent combine(DriveIntent a, DriveIntent b);

struct DriveInputSettings {
  bool autoAccelerate = false;  // forward throttle unless braking or reversing
  float steerRate = 3.f;        // steer units per second towards full lock
  float steerReturnRate = 5.f;  // back to centre when no side is held
  float throttleRate = 2.5f;
  float reverseBelowSpeed = 0.5f;  // "back" brakes above this forward speed, reverses below
};

class DriveInputMapper {
 public:
  explicit DriveInputMapper(DriveInputSettings s = {}) : settings_(s) {}
  // forwardSpeed: the car's signed speed along its nose (m/s), to choose brake or reverse.
  VehicleControl update(const DriveIntent& intent, float forwardSpeed, float dt);
  void reset() { current_ = {}; }
  DriveInputSettings& settings() { return settings_; }

 private:
  DriveInputSettings settings_;
  VehicleControl current_{};
};

}  // namespace kt::motion

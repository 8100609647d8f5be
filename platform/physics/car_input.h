#pragma once
// Player controls of a car: keyboard keys or on-screen touch buttons to VehicleControl.
#include "platform/physics/vehicle.h"

namespace kt::phys {

enum class ControlMode { Keyboard = 0, Touch = 1 };

// Which controls are held this frame. Keyboard: arrow keys and space; touch: the
// on-screen pedal and arrow buttons map to the same fields.
struct DriveButtons {
  bool forward = false, backward = false, left = false, right = false, brake = false;
};

class CarInput {
 public:
  explicit CarInput(ControlMode mode = ControlMode::Touch) : mode_(mode) {}
  void setMode(ControlMode m) { mode_ = m; }
  ControlMode mode() const { return mode_; }
  // Steering eases in and back to centre (faster on the keyboard); pedals act at once.
  // dt is frame time; 0 (paused) holds the steering where it is.
  VehicleControl update(const DriveButtons& held, float dt);
  void reset() { steer_ = 0; }

 private:
  ControlMode mode_;
  float steer_ = 0;
};

}  // namespace kt::phys

#pragma once
// Arcade car on ray suspension, driven only through VehicleControl.
// Tuned for young children: top speed is capped, grip is strong, the body is kept
// upright by a torque and put back on its wheels if it still ends up on its side or roof.
//
// The wheels are rays and never touch zones (they skip triggers, or a flat zone on the
// road would hold them up in the air and sink the car). The chassis box is what enters
// a zone, so trigger zones on the road must reach up into the chassis: about 1.5 m high.
#include <array>
#include <memory>

#include "platform/physics/world3d.h"

namespace kt::phys {

// Each value in -1..1 (brake 0..1); out-of-range values are clamped, NaN reads as 0.
struct VehicleControl {
  float throttle = 0;  // forward > 0, reverse < 0
  float brake = 0;
  float steer = 0;     // right > 0
};

struct VehicleDesc {
  Pose pose;                                  // chassis centre at ride height is found by the suspension
  std::uint64_t user = 0;
  Vec3 halfExtents{0.8f, 0.35f, 1.6f};        // chassis box; +Z is forward
  float mass = 600;
  float maxSpeed = 10;                        // the settable "speed value", metres per second
  float acceleration = 6;                     // m/s^2 at full throttle
  float wheelRadius = 0.35f;
  float suspensionRest = 0.25f;
  float maxSteerDegrees = 32;
};

struct WheelPose {
  Pose pose;        // world pose of the wheel centre, including its spin
  bool onGround = false;
};

class Vehicle {
 public:
  Vehicle(World3D& world, const VehicleDesc& desc);
  ~Vehicle();  // must go before the world does
  Vehicle(const Vehicle&) = delete;
  Vehicle& operator=(const Vehicle&) = delete;

  void setControl(VehicleControl c);
  VehicleControl control() const;

  // Top speed in m/s. 0 brings the car to a stop and holds it; 20 is a fast kart.
  void setMaxSpeed(float metresPerSecond);
  float maxSpeed() const;
  // Signed speed along the car's forward axis, m/s.
  float speed() const;

  // Arrival stop: speed value 0 and the body frozen in every position and rotation.
  void freeze();
  // Undo freeze(); the speed value stays as it is until setMaxSpeed.
  void unfreeze();
  bool frozen() const;

  // Teleports upright-ready (for resets and scene starts); clears motion.
  void place(const Pose& p);

  BodyId body() const;
  Pose pose() const;
  static constexpr int kWheels = 4;  // 0 front left, 1 front right, 2 rear left, 3 rear right
  WheelPose wheel(int index) const;
  // How many times the car was put back on its wheels after lying on its side or roof.
  int resets() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace kt::phys

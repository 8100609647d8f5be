#pragma once
// The drivable car or kart of the town and the races. Whoever drives it (the player's keys or
// on-screen pedals, an AiCarController on the same object, or the scripted mode writing the
// throttle/brake/steer fields) produces one VehicleControl each fixed step; the car itself
// never knows who it was. Trigger zones it enters are reported by tag through the hooks.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/motion/drive_input.h"
#include "platform/motion/vehicle_control.h"
#include "platform/physics/vehicle.h"

namespace kt {

class Physics3D;

enum class CarControlMode { Keyboard = 0, Touch = 1 };
enum class CarDriver { Player = 0, Computer = 1, Script = 2 };

class CarController : public Behaviour {
  KT_BEHAVIOUR(CarController)
 public:
  CarControlMode controlMode = CarControlMode::Touch;
  CarDriver driver = CarDriver::Player;
  float speed = 10;  // top speed in m/s: 0 stops the car and holds it, 20 is a fast kart
  bool autoAccelerate = false;
  // The control value of this step (Script: written by the script; otherwise a read-back).
  float throttle = 0, brake = 0, steer = 0;
  // On-screen pedal and steer buttons held (touch mode); the touch layout works as well.
  bool gasHeld = false, brakeHeld = false, leftHeld = false, rightHeld = false;
  motion::TouchDriveLayout touchLayout;
  // Chassis and handling; read when the car is enabled.
  phys::VehicleDesc body;

  // Zones entered and left, by their object's tag.
  std::function<void(const std::string& tag, GameObject& zone)> onZoneEnter, onZoneExit;
  std::string lastZoneTag;
  int zonesEntered = 0;
  bool arrived = false;

  // Arrival stop: speed 0 and a frozen body. release() lets it go again (speed unchanged).
  void arrive();
  void release();
  // Puts the car at a pose, upright and at rest.
  void place(Vec3 position, Quat rotation);
  float currentSpeed() const;  // signed m/s along the nose
  phys::Vehicle* vehicle() { return vehicle_.get(); }
  motion::VehicleControl control() const { return {throttle, brake, steer}; }

  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;
  void update() override;
  void onTriggerEnter(GameObject& other) override;
  void onTriggerExit(GameObject& other) override;
  void describe(Fields& f) override;

 private:
  motion::VehicleControl playerControl(float dt);
  void writeTransform();

  std::unique_ptr<phys::Vehicle> vehicle_;
  motion::DriveInputMapper mapper_;
  float appliedSpeed_ = -1;
};

}  // namespace kt

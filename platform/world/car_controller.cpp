/*
 * Runs the car as a physics vehicle: each fixed step takes a control from the chosen driver,
 * clamps it and passes it on, and each frame copies the vehicle's pose back to the transform. The
 * vehicle exists only from onEnable() to onDisable(), so the other methods check for it. The
 * throttle, brake and steer fields serve both as the script's input and as the record of what was
 * applied.
 */
#include "platform/world/car_controller.h"

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/world/ai_car_controller.h"
#include "platform/world/physics3d.h"

namespace kt {

void CarController::onEnable() {
  Physics3D& physics = Physics3D::of(scene());
  // Works on a copy, so the pose and top speed filled in here do not end up in the public body
  // description.
  phys::VehicleDesc d = body;
  d.pose = {transform().position(), transform().rotation()};
  d.maxSpeed = speed;
  vehicle_ = std::make_unique<phys::Vehicle>(physics.world(), d);
  physics.link(gameObject(), vehicle_->body());
  appliedSpeed_ = speed;
  // Arrival outlasts a disable, so the newly built vehicle has to be frozen again.
  if (arrived) vehicle_->freeze();
  mapper_.reset();
}

void CarController::onDisable() {
  vehicle_.reset();
  // Cleared so that control() reports no input while disabled and a scripted car does not resume
  // with its old throttle.
  throttle = brake = steer = 0;
}

void CarController::arrive() {
  speed = 0;
  arrived = true;
  if (vehicle_) {
    vehicle_->setMaxSpeed(0);
    vehicle_->freeze();
    // Recorded here so the next fixed step sees no difference and does not send the same limit
    // again.
    appliedSpeed_ = 0;
  }
}

void CarController::release() {
  arrived = false;
  if (vehicle_) vehicle_->unfreeze();
}

void CarController::place(Vec3 position, Quat rotation) {
  transform().setPosition(position);
  transform().setRotation(rotation);
  // The vehicle must move along with the transform, or the next update() would write its old pose
  // back. Without a vehicle the transform is enough, as onEnable() starts from it.
  if (vehicle_) vehicle_->place({position, rotation});
}

float CarController::currentSpeed() const { return vehicle_ ? vehicle_->speed() : 0.f; }

motion::VehicleControl CarController::playerControl(float dt) {
  Input& in = engine().input();
  motion::DriveIntent intent;
  if (controlMode == CarControlMode::Keyboard) {
    motion::DriveKeys k{in.key("up"), in.key("down"), in.key("left"), in.key("right"),
                        in.key("w"),  in.key("s"),    in.key("a"),    in.key("d")};
    intent = motion::intentFromKeys(k);
  } else {
    // Every finger that is down: one steers while another holds the pedal.
    std::vector<Vec2> touches;
    // Touches are passed as fractions of the screen: x 320 on a width of 1280 becomes 0.25. A
    // screen without size gives no touches, which avoids dividing by zero.
    Vec2 screen = engine().screenSize();
    if (screen.x > 0 && screen.y > 0)
      for (const Pointer& p : in.pointers())
        if (p.held()) touches.push_back({p.position.x / screen.x, p.position.y / screen.y});
    intent = motion::intentFromTouches(touchLayout, touches);
  }
  // The held buttons are merged in for both control modes, keyboard included.
  intent = motion::combine(intent, {gasHeld, brakeHeld, leftHeld, rightHeld});
  mapper_.settings().autoAccelerate = autoAccelerate;
  return mapper_.update(intent, currentSpeed(), dt);
}

void CarController::fixedUpdate() {
  if (!vehicle_) return;
  float dt = engine().time().fixedDeltaTime;
  // Scripts and the inspector fields can write any number. NaN must go before the comparison
  // below, since it differs from everything, itself included.
  if (!std::isfinite(speed) || speed < 0) speed = 0;
  if (speed != appliedSpeed_) {
    vehicle_->setMaxSpeed(speed);
    appliedSpeed_ = speed;
  }
  motion::VehicleControl c;
  switch (driver) {
    case CarDriver::Player: c = playerControl(dt); break;
    case CarDriver::Computer:
      // A disabled AiCarController counts the same as a missing one, and the car brakes.
      if (auto* ai = get<AiCarController>(); ai && ai->isActiveAndEnabled()) {
        phys::Pose p = vehicle_->pose();
        c = ai->drive(p.position, p.rotation, vehicle_->speed());
      } else {
        c = {0, 1, 0};  // no driver at the wheel: hold the brake
      }
      break;
    case CarDriver::Script: c = {throttle, brake, steer}; break;
  }
  c = motion::clamped(c);
  // Writes the clamped values back. With the Script driver they stay in force on later steps until
  // the script changes them.
  throttle = c.throttle, brake = c.brake, steer = c.steer;
  vehicle_->setControl({c.throttle, c.brake, c.steer});
}

void CarController::writeTransform() {
  if (!vehicle_) return;
  phys::Pose p = vehicle_->pose();
  transform().setPosition(p.position);
  transform().setRotation(p.rotation);
}

void CarController::update() { writeTransform(); }

void CarController::onTriggerEnter(GameObject& other) {
  lastZoneTag = other.tag;
  // Counts entries, not distinct zones: entering the same one twice adds two.
  ++zonesEntered;
  if (onZoneEnter) onZoneEnter(other.tag, other);
}

void CarController::onTriggerExit(GameObject& other) {
  if (onZoneExit) onZoneExit(other.tag, other);
}

void CarController::describe(Fields& f) {
  f.field("controlMode", controlMode);
  f.field("driver", driver);
  f.field("speed", speed);
  f.field("autoAccelerate", autoAccelerate);
  f.field("throttle", throttle);
  f.field("brake", brake);
  f.field("steer", steer);
  f.field("gasHeld", gasHeld);
  f.field("brakeHeld", brakeHeld);
  f.field("leftHeld", leftHeld);
  f.field("rightHeld", rightHeld);
  f.field("lastZoneTag", lastZoneTag);
  f.field("zonesEntered", zonesEntered);
  f.field("arrived", arrived);
  f.op("Arrive", [this] { arrive(); });
  f.op("Release", [this] { release(); });
  // Unlike Arrive, this neither freezes the body nor sets arrived; the zero reaches the vehicle on
  // the next fixed step.
  f.op("Stop", [this] { speed = 0; });
}

}  // namespace kt

#pragma once
// Walking figure and its follow camera. The walker turns a stick vector, taken relative to the
// camera's yaw, into a smoothed ground velocity and facing; the engine's character mover
// applies the velocity. The camera trails the figure at a distance and height.
#include "platform/math/math.h"

namespace kt::motion {

struct WalkerSettings {
  float walkSpeed = 2.f;        // m/s at a small stick deflection
  float runSpeed = 4.f;         // m/s at full deflection
  float runThreshold = 0.7f;    // deflection above which the figure runs
  float acceleration = 10.f;    // m/s^2 towards the wanted velocity
  float turnSpeed = 540.f;      // degrees per second of facing change
  float walkingThreshold = 0.1f;  // speed above which isWalking is true
};

struct WalkerAnimation {
  float speed = 0;         // m/s over the ground
  float speedFraction = 0; // speed / runSpeed, 0..1, for blend trees
  bool isWalking = false;
};

class Walker {
 public:
  explicit Walker(WalkerSettings s = {}, float yawDeg = 0) : settings_(s), yaw_(yawDeg) {}

  // move: stick vector (x right, y forward), length up to 1. cameraYawDeg: the view's heading.
  void update(Vec2 move, float cameraYawDeg, float dt);
  void stop() { velocity_ = {}; }

  Vec3 velocity() const { return velocity_; }     // ground velocity, y = 0
  Vec3 desiredVelocity() const { return desired_; }
  float yaw() const { return yaw_; }
  WalkerAnimation animation() const;
  WalkerSettings& settings() { return settings_; }

 private:
  WalkerSettings settings_;
  float yaw_;
  Vec3 velocity_{};
  Vec3 desired_{};
};

struct FollowCameraSettings {
  float distance = 5.f;        // behind the target
  float height = 2.5f;         // above the target
  float lookHeight = 1.f;      // the point looked at, above the target's feet
  float positionSmoothTime = 0.2f;
  float yawSmoothTime = 0.4f;
  bool followYaw = true;       // swing round behind the target's facing; false keeps the yaw
};

class FollowCamera {
 public:
  explicit FollowCamera(FollowCameraSettings s = {}) : settings_(s) {}

  void snapTo(Vec3 target, float targetYawDeg);  // place at once, no smoothing
  void update(Vec3 target, float targetYawDeg, float dt);
  void setYaw(float yawDeg);

  Vec3 position() const { return position_; }
  Vec3 lookAt() const { return lookAt_; }
  float yaw() const { return yaw_; }  // heading the camera looks along
  Quat rotation() const;              // looking from position() at lookAt()
  FollowCameraSettings& settings() { return settings_; }

 private:
  Vec3 wantedPosition(Vec3 target) const;

  FollowCameraSettings settings_;
  Vec3 position_{};
  Vec3 lookAt_{};
  float yaw_ = 0;
  bool placed_ = false;
};

}  // namespace kt::motion

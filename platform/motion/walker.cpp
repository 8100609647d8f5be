/*
 * Turns stick input into a smoothed ground velocity and facing, and moves a camera that trails a
 * target. Both keep their state between updates and replace or ignore non-finite input, so one bad
 * frame does not stick in it. The camera's yaw is settled first, because its wanted position is
 * derived from it.
 */
#include "platform/motion/walker.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/motion_math.h"

namespace kt::motion {

void Walker::update(Vec2 move, float cameraYawDeg, float dtIn) {
  float dt = safeDt(dtIn);
  if (!std::isfinite(move.x) || !std::isfinite(move.y)) move = {};
  if (!std::isfinite(cameraYawDeg)) cameraYawDeg = 0;
  float mag = move.length();
  // Limits diagonals: (1, 1) becomes about (0.71, 0.71), no faster than straight ahead.
  if (mag > 1.f) { move = move * (1.f / mag); mag = 1.f; }

  Vec3 dir = rightFromYaw(cameraYawDeg) * move.x + forwardFromYaw(cameraYawDeg) * move.y;
  float speed = 0;
  if (mag > 1e-4f) {
    const WalkerSettings& k = settings_;
    // With the defaults, deflection 0.35 gives 1 m/s, just under 0.7 gives nearly 2, and from 0.7
    // on it is 4.
    speed = mag >= k.runThreshold ? k.runSpeed
                                  : k.walkSpeed * std::clamp(mag / std::max(1e-3f, k.runThreshold), 0.f, 1.f);
    dir = dir.normalized();
  }
  desired_ = dir * speed;

  Vec3 diff = desired_ - velocity_;
  float maxDelta = std::max(0.f, settings_.acceleration) * dt;
  float len = diff.length();
  // Moves at most maxDelta towards the wanted velocity: at 10 m/s^2 and dt 0.1 that is 1 m/s. The
  // first case also covers len 0, avoiding a division by zero.
  velocity_ = len <= maxDelta ? desired_ : velocity_ + diff * (maxDelta / len);
  // Without stick input the figure keeps its facing.
  if (mag > 1e-4f) yaw_ = approachAngle(yaw_, yawOf(dir), std::max(0.f, settings_.turnSpeed) * dt);
}

WalkerAnimation Walker::animation() const {
  float s = velocity_.length();
  return {s, std::clamp(s / std::max(1e-3f, settings_.runSpeed), 0.f, 1.f), s > settings_.walkingThreshold};
}

Vec3 FollowCamera::wantedPosition(Vec3 target) const {
  return target - forwardFromYaw(yaw_) * settings_.distance + Vec3{0, settings_.height, 0};
}

void FollowCamera::snapTo(Vec3 target, float targetYawDeg) {
  if (!finite(target)) return;
  if (std::isfinite(targetYawDeg)) yaw_ = wrapDeg(targetYawDeg);
  position_ = wantedPosition(target);
  lookAt_ = target + Vec3{0, settings_.lookHeight, 0};
  placed_ = true;
}

void FollowCamera::setYaw(float yawDeg) {
  if (std::isfinite(yawDeg)) yaw_ = wrapDeg(yawDeg);
}

void FollowCamera::update(Vec3 target, float targetYawDeg, float dtIn) {
  if (!finite(target)) return;
  // The first update places the camera outright; otherwise it would glide in from the origin.
  if (!placed_) return snapTo(target, targetYawDeg);
  float dt = safeDt(dtIn);
  if (settings_.followYaw && std::isfinite(targetYawDeg))
    yaw_ = wrapDeg(yaw_ + deltaAngle(yaw_, targetYawDeg) * smoothFactor(settings_.yawSmoothTime, dt));
  position_ = lerp(position_, wantedPosition(target), smoothFactor(settings_.positionSmoothTime, dt));
  lookAt_ = target + Vec3{0, settings_.lookHeight, 0};
}

Quat FollowCamera::rotation() const {
  Vec3 d = lookAt_ - position_;
  float flat = std::hypot(d.x, d.z);
  // With the default settings and a settled camera, d.y is -1.5 and flat is 5, a pitch of about 17
  // degrees.
  float pitch = std::atan2(-d.y, std::max(flat, 1e-6f)) * kRadToDeg;  // positive looks down
  return Quat::axisAngle({0, 1, 0}, yawOf(d)) * Quat::axisAngle({1, 0, 0}, pitch);
}

}  // namespace kt::motion

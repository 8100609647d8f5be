#pragma once
// Small helpers shared by the motion code: headings on the ground plane, angle wrapping,
// frame-rate independent smoothing and time-step sanitising.
// Heading convention: yaw in degrees about +Y; forward = (sin yaw, 0, cos yaw);
// right = cross(forward, up); a positive steer or stick-x turns towards right.
#include <algorithm>
#include <cmath>

#include "platform/math/math.h"

namespace kt::motion {

inline Vec3 forwardFromYaw(float yawDeg) {
  float r = yawDeg * kDegToRad;
  return {std::sin(r), 0.f, std::cos(r)};
}
inline Vec3 rightFromYaw(float yawDeg) { return cross(forwardFromYaw(yawDeg), Vec3{0, 1, 0}); }
// Yaw of a ground direction; 0 for a zero vector.
inline float yawOf(Vec3 dir) {
  if (std::fabs(dir.x) < 1e-8f && std::fabs(dir.z) < 1e-8f) return 0.f;
  return std::atan2(dir.x, dir.z) * kRadToDeg;
}
// Wraps to (-180, 180].
inline float wrapDeg(float deg) {
  if (!std::isfinite(deg)) return 0.f;
  deg = std::fmod(deg, 360.f);
  if (deg > 180.f) deg -= 360.f;
  if (deg <= -180.f) deg += 360.f;
  return deg;
}
inline float deltaAngle(float fromDeg, float toDeg) { return wrapDeg(toDeg - fromDeg); }

inline float approach(float value, float target, float maxDelta) {
  if (value < target) return std::min(value + maxDelta, target);
  return std::max(value - maxDelta, target);
}
inline float approachAngle(float fromDeg, float toDeg, float maxDelta) {
  float d = deltaAngle(fromDeg, toDeg);
  if (std::fabs(d) <= maxDelta) return wrapDeg(toDeg);
  return wrapDeg(fromDeg + (d > 0 ? maxDelta : -maxDelta));
}

// Fraction to move towards a target this frame so that smoothing does not depend on frame rate.
inline float smoothFactor(float smoothTime, float dt) {
  if (smoothTime <= 1e-6f) return 1.f;
  return 1.f - std::exp(-dt / smoothTime);
}

// A frame step the integrators can trust: NaN, infinite or negative steps count as no time.
inline float safeDt(float dt) { return std::isfinite(dt) && dt > 0.f ? dt : 0.f; }

inline float clampUnit(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }
inline bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline float groundDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace kt::motion

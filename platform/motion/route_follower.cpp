/*
 * Steers a vehicle along a list of points by turning its pose into steering, throttle and brake.
 * Each update() first lets advance() move target_ past the points already reached, then aims at a
 * spot further along the route from aimPoint(), and last sets a speed from the coming corner and
 * the heading error. An empty route counts as finished from the start, which keeps aimPoint() from
 * indexing into nothing.
 */
#include "platform/motion/route_follower.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/motion_math.h"

namespace kt::motion {

namespace {
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
}

// Non-finite points are dropped, so indices count the kept points, not those passed in.
RouteFollower::RouteFollower(std::vector<Vec3> route, RouteFollowerSettings settings) : settings_(settings) {
  for (Vec3 p : route)
    if (finite(p)) route_.push_back(p);
  finished_ = route_.empty();
}

void RouteFollower::restart(std::size_t startIndex) {
  // A start index past the end wraps round: 6 on a route of 4 points becomes 2.
  target_ = route_.empty() ? 0 : startIndex % route_.size();
  reached_ = 0;
  laps_ = 0;
  finished_ = route_.empty();
}

void RouteFollower::advance(const VehiclePose& pose) {
  // At most one full lap per frame, so a degenerate route cannot spin here.
  for (std::size_t guard = 0; guard < route_.size() && !finished_; ++guard) {
    Vec3 t = route_[target_];
    bool reached = groundDistance(pose.position, t) <= settings_.reachRadius;
    if (!reached && hasPrevious() && route_.size() > 1) {
      // Passed it: beyond the line through the point, across the segment leading to it.
      Vec3 seg = flat(t - route_[previous()]);
      float len = seg.length();
      if (len > 1e-4f) {
        float along = dot(flat(pose.position - route_[previous()]), seg) / len;
        float side = std::fabs(cross(seg / len, flat(pose.position - t)).y);
        // Without this, a vehicle that misses the circle would have to turn back for it. With
        // reachRadius 2 and a 10 m segment, being 11 m along and 4 m aside counts, as 11 > 10 and
        // 4 < 6.
        reached = along > len && side < settings_.reachRadius * 3.f;
      }
    }
    if (!reached) return;
    ++reached_;
    if (target_ + 1 < route_.size()) {
      ++target_;
    } else if (settings_.loop) {
      target_ = 0;
      ++laps_;
    } else {
      finished_ = true;
    }
  }
}

Vec3 RouteFollower::aimPoint(Vec3 at) const {
  Vec3 target = route_[target_];
  if (!hasPrevious() || route_.size() < 2) return target;
  // Project onto the segment being driven, then walk lookAhead metres along the route.
  Vec3 a = route_[previous()];
  Vec3 seg = flat(target - a);
  float len = seg.length();
  Vec3 p = target;
  if (len > 1e-4f) {
    float t = std::clamp(dot(flat(at - a), seg) / (len * len), 0.f, 1.f);
    p = a + (target - a) * t;
  }
  if (groundDistance(at, p) > settings_.lookAhead) return target;  // far off the route: head back
  float left = std::max(0.f, settings_.lookAhead);
  std::size_t i = target_;
  // With lookAhead 6 and 4 m left to the target, the aim lies 2 m beyond it on the next segment.
  // When next() returns the same index the route goes no further, and the aim stays on that point.
  for (std::size_t guard = 0; guard <= route_.size(); ++guard) {
    float d = groundDistance(p, route_[i]);
    if (d >= left) return p + (route_[i] - p) * (left / std::max(d, 1e-6f));
    left -= d;
    p = route_[i];
    std::size_t n = next(i);
    if (n == i) break;
    i = n;
  }
  return p;
}

VehicleControl RouteFollower::update(const VehiclePose& pose) {
  if (!finite(pose.position) || !std::isfinite(pose.yawDeg)) return {0, 1, 0};
  advance(pose);
  if (finished_) {
    wantedSpeed_ = 0;
    return {0, 1, 0};
  }
  float speed = std::isfinite(pose.speed) ? pose.speed : 0.f;
  Vec3 aim = aimPoint(pose.position);
  float error = deltaAngle(pose.yawDeg, yawOf(flat(aim - pose.position)));
  VehicleControl c;
  // Positive steer turns right, which lowers yaw.
  c.steer = clampUnit(-error / std::max(1.f, settings_.fullSteerAngle));

  // Slow down before sharp corners and while facing well away from the aim.
  Vec3 target = route_[target_];
  float cornerWant = settings_.cruiseSpeed;
  std::size_t after = next(target_);
  if (after != target_ && hasPrevious()) {
    Vec3 in = flat(target - route_[previous()]), out = flat(route_[after] - target);
    if (in.length() > 1e-4f && out.length() > 1e-4f) {
      float turn = std::fabs(deltaAngle(yawOf(in), yawOf(out)));
      float sharp = std::clamp(turn / std::max(1.f, settings_.sharpTurnAngle), 0.f, 1.f);
      // With cruise speed 20, corner speed 8 and a turn half as sharp as sharpTurnAngle, this is
      // 14; at half of brakeDistance the blend below gives 17.
      float cornerSpeed = settings_.cruiseSpeed + (settings_.cornerSpeed - settings_.cruiseSpeed) * sharp;
      float near = std::clamp(groundDistance(pose.position, target) / std::max(0.1f, settings_.brakeDistance), 0.f, 1.f);
      cornerWant = cornerSpeed + (settings_.cruiseSpeed - cornerSpeed) * near;
    }
  }
  // No slowing up to 30 degrees of error, half at 60, full corner speed from 90.
  float facing = std::clamp((std::fabs(error) - 30.f) / 60.f, 0.f, 1.f);
  float facingWant = settings_.cruiseSpeed + (settings_.cornerSpeed - settings_.cruiseSpeed) * facing;
  wantedSpeed_ = std::min(cornerWant, facingWant);

  float diff = wantedSpeed_ - speed;
  // Slightly too fast, by up to 0.5, uses neither pedal, so the vehicle does not flicker between
  // throttle and brake.
  if (diff >= 0) {
    c.throttle = clampUnit(diff * settings_.throttleGain + 0.1f);
  } else if (diff < -0.5f) {
    c.brake = std::clamp(-diff * settings_.brakeGain, 0.f, 1.f);
  }
  return clamped(c);
}

}  // namespace kt::motion

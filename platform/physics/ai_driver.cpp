#include "platform/physics/ai_driver.h"

#include <algorithm>
#include <cmath>

namespace kt::phys {
namespace {
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

AiDriver::AiDriver(AiRoute route) { setRoute(std::move(route)); }

void AiDriver::setRoute(AiRoute route) {
  route_ = std::move(route);
  route_.reachRadius = std::isfinite(route_.reachRadius) ? std::max(route_.reachRadius, 0.5f) : 4.f;
  next_ = 0;
  laps_ = 0;
  finished_ = route_.waypoints.empty();
}

VehicleControl AiDriver::update(const Pose& car, float speed) {
  VehicleControl c;
  if (!enabled_ || finished_) {
    c.brake = 1;
    return c;
  }
  const auto& wp = route_.waypoints;
  if (distance(flat(wp[next_]), flat(car.position)) < route_.reachRadius) {
    if (next_ + 1 < wp.size()) {
      ++next_;
    } else if (route_.loop && wp.size() > 1) {
      next_ = 0;
      ++laps_;
    } else {
      finished_ = true;
      c.brake = 1;
      return c;
    }
  }
  // Target direction in the car's frame: +Z ahead, -X to the right.
  Vec3 local = car.rotation.normalized().conjugate().rotate(flat(wp[next_] - car.position));
  float angle = std::atan2(-local.x, local.z);  // > 0: target to the right
  c.steer = std::clamp(angle / (30.f * kDegToRad), -1.f, 1.f);
  // Slow down for sharp turns: the bend at the next waypoint or a target off to the side.
  float bend = std::fabs(angle);
  std::size_t after = next_ + 1 < wp.size() ? next_ + 1 : (route_.loop ? 0 : next_);
  if (after != next_) {
    Vec3 a = flat(wp[next_] - car.position).normalized(), b = flat(wp[after] - wp[next_]).normalized();
    float near = distance(flat(wp[next_]), flat(car.position)) < route_.reachRadius * 3 ? 1.f : 0.f;
    bend = std::max(bend, near * std::acos(std::clamp(dot(a, b), -1.f, 1.f)));
  }
  float want = bend > 0.6f ? route_.cornerSpeed : route_.cruiseSpeed;
  if (!std::isfinite(speed)) speed = 0;
  if (speed < want - 0.5f)
    c.throttle = 1;
  else if (speed > want + 1.f)
    c.brake = std::clamp((speed - want) / 4.f, 0.f, 1.f);
  else
    c.throttle = 0.3f;
  return c;
}

}  // namespace kt::phys

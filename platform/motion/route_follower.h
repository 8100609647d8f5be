#pragma once
// AI driver for a computer car or kart: follows a route of points, steering at a look-ahead
// point on the route, slowing before sharp corners and moving on past reached points.
// Produces the same VehicleControl as the player's controls.
#include <cstddef>
#include <vector>

#include "platform/math/math.h"
#include "platform/motion/vehicle_control.h"

namespace kt::motion {

struct VehiclePose {
  Vec3 position{};
  float yawDeg = 0;  // heading convention of motion_math.h
  float speed = 0;   // signed metres per second along the nose
};

struct RouteFollowerSettings {
  float reachRadius = 3.f;     // a point within this ground distance counts as reached
  float lookAhead = 5.f;       // metres along the route to the point steered at
  float cruiseSpeed = 12.f;
  float cornerSpeed = 5.f;     // speed for a turn of sharpTurnAngle or more
  float sharpTurnAngle = 90.f;
  float brakeDistance = 15.f;  // slow down over this distance before a corner
  float fullSteerAngle = 30.f; // heading error that gives full steer
  float throttleGain = 0.5f;   // throttle per m/s below the wanted speed
  float brakeGain = 0.3f;      // brake per m/s above it
  bool loop = true;            // after the last point, go round again from the first
};

class RouteFollower {
 public:
  // Non-finite points are dropped. An empty route just holds the brake.
  explicit RouteFollower(std::vector<Vec3> route, RouteFollowerSettings settings = {});

  VehicleControl update(const VehiclePose& pose);

  std::size_t targetIndex() const { return target_; }
  int lapsCompleted() const { return laps_; }
  bool finished() const { return finished_; }
  std::size_t pointsReached() const { return reached_; }
  float wantedSpeed() const { return wantedSpeed_; }
  const std::vector<Vec3>& route() const { return route_; }
  void restart(std::size_t startIndex = 0);
  RouteFollowerSettings& settings() { return settings_; }

 private:
  void advance(const VehiclePose& pose);
  Vec3 aimPoint(Vec3 at) const;
  bool hasPrevious() const { return settings_.loop || target_ > 0 || laps_ > 0; }
  std::size_t previous() const { return target_ == 0 ? route_.size() - 1 : target_ - 1; }
  std::size_t next(std::size_t i) const { return i + 1 < route_.size() ? i + 1 : (settings_.loop ? 0 : i); }

  std::vector<Vec3> route_;
  RouteFollowerSettings settings_;
  std::size_t target_ = 0;
  std::size_t reached_ = 0;
  int laps_ = 0;
  bool finished_ = false;
  float wantedSpeed_ = 0;
};

}  // namespace kt::motion

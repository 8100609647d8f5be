#pragma once
// A navigation agent: walks a position over a NavGrid towards a destination along an A* path,
// with speed, acceleration, turning speed and a stopping distance. The path is searched on the
// next update after the destination changes (pathPending until then), so setting the same
// destination every frame costs nothing. Height (y) is left as it is; the engine grounds it.
#include <limits>
#include <vector>

#include "platform/math/math.h"
#include "platform/motion/nav_grid.h"
#include "platform/motion/path_finder.h"

namespace kt::motion {

struct NavAgentSettings {
  float speed = 3.5f;          // metres per second
  float acceleration = 8.f;    // metres per second squared, speeding up and braking
  float angularSpeed = 120.f;  // degrees per second of facing change
  float stoppingDistance = 0.f;
  bool autoBraking = true;     // slow down to stop at the end instead of arriving at full speed
};

class NavAgent {
 public:
  // The grid must outlive the agent.
  NavAgent(const NavGrid& grid, NavAgentSettings settings, Vec3 position, float yawDeg = 0);

  // False (and nothing changes) for a non-finite point.
  bool setDestination(Vec3 destination);
  void resetPath();        // forget destination and path; the agent brakes to a stop
  void repath();           // search again on the next update, e.g. after the grid changed
  void warp(Vec3 position);  // jump there, at rest; a set destination is searched again

  void setStopped(bool stopped) { stopped_ = stopped; }
  bool isStopped() const { return stopped_; }

  void update(float dt);

  Vec3 position() const { return position_; }
  Vec3 velocity() const { return velocity_; }
  float yaw() const { return yaw_; }
  Vec3 destination() const { return destination_; }
  bool pathPending() const { return pending_; }
  bool hasPath() const { return hasPath_; }
  PathStatus pathStatus() const { return status_; }
  // Along the path to its end; infinity when a destination is set but no path reaches it,
  // straight-line distance while the path is pending, 0 with no destination.
  float remainingDistance() const;
  const std::vector<Vec2>& corners() const { return corners_; }  // next corner first

  NavAgentSettings& settings() { return settings_; }
  const NavAgentSettings& settings() const { return settings_; }

 private:
  void searchPath();
  float pathRemaining() const;

  const NavGrid* grid_;
  NavAgentSettings settings_;
  PathFinder finder_;
  Vec3 position_;
  Vec3 velocity_{};
  Vec3 destination_{};
  float yaw_ = 0;
  float speed_ = 0;
  bool hasDestination_ = false;
  bool pending_ = false;
  bool hasPath_ = false;
  bool stopped_ = false;
  PathStatus status_ = PathStatus::Found;
  std::vector<Vec2> corners_;
};

}  // namespace kt::motion

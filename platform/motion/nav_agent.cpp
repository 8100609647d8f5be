/*
 * Moves a point along a searched path, one time step per update(). A new destination, repath() or
 * warp() just raises pending_; the next update() runs searchPath(), which fills corners_ with the
 * points still ahead. update() then picks a speed from the distance left, walks that far and drops
 * the corners it passed, so position_ and corners_ must change together for pathRemaining() to
 * stay right.
 */
#include "platform/motion/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/motion_math.h"

namespace kt::motion {

namespace {
constexpr float kArriveEpsilon = 1e-3f;
}

NavAgent::NavAgent(const NavGrid& grid, NavAgentSettings settings, Vec3 position, float yawDeg)
    : grid_(&grid), settings_(settings), position_(finite(position) ? position : Vec3{}), yaw_(wrapDeg(yawDeg)) {}

bool NavAgent::setDestination(Vec3 d) {
  if (!finite(d)) return false;
  // The same destination again keeps the current search result, found or not; repath() and
  // warp() search again.
  if (hasDestination_ && groundDistance(d, destination_) < kArriveEpsilon) return true;
  destination_ = d;
  hasDestination_ = true;
  pending_ = true;
  return true;
}

void NavAgent::resetPath() {
  hasDestination_ = false;
  pending_ = false;
  hasPath_ = false;
  corners_.clear();
}

void NavAgent::repath() {
  if (hasDestination_) pending_ = true;
}

void NavAgent::warp(Vec3 p) {
  if (!finite(p)) return;
  position_ = p;
  velocity_ = {};
  speed_ = 0;
  repath();
}

// Drops the first point of the result, which is the agent's own position. PathFinder::find gives
// at least two points on success, so begin() + 1 is valid and corners_ is not empty while hasPath_
// is true.
void NavAgent::searchPath() {
  pending_ = false;
  PathResult r = finder_.find(*grid_, ground(position_), ground(destination_));
  status_ = r.status;
  hasPath_ = r.found();
  corners_.clear();
  if (hasPath_) corners_.assign(r.points.begin() + 1, r.points.end());
}

float NavAgent::pathRemaining() const {
  float len = 0;
  Vec2 at = ground(position_);
  for (Vec2 c : corners_) {
    len += (c - at).length();
    at = c;
  }
  return len;
}

float NavAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  if (pending_) return groundDistance(position_, destination_);
  if (!hasPath_) return std::numeric_limits<float>::infinity();
  return pathRemaining();
}

void NavAgent::update(float dtIn) {
  float dt = safeDt(dtIn);
  // Comes before the dt check, so even a zero step settles a pending search and its status.
  if (pending_) searchPath();
  if (dt <= 0) return;

  float remaining = hasPath_ ? pathRemaining() : 0.f;
  float room = std::max(0.f, remaining - std::max(0.f, settings_.stoppingDistance));
  float accel = std::max(0.f, settings_.acceleration);
  float target = 0;
  if (hasPath_ && !stopped_ && room > kArriveEpsilon) {
    target = std::max(0.f, settings_.speed);
    // The highest speed from which braking at accel still stops within room: with accel 8 and 0.25
    // m left, sqrt(2 * 8 * 0.25) = 2 m/s.
    if (settings_.autoBraking) target = std::min(target, std::sqrt(2.f * accel * room));
  }
  speed_ = accel > 0 ? approach(speed_, target, accel * dt) : target;
  if (!hasPath_) speed_ = 0;  // nowhere to go: no path to coast along

  // Walk along the corners; the path's segments are known walkable, so cutting none keeps
  // the agent on the walkable area.
  float travel = std::min(speed_ * dt, room);
  Vec3 start = position_;
  std::size_t used = 0;
  while (travel > 0 && used < corners_.size()) {
    Vec2 at = ground(position_), c = corners_[used];
    Vec2 d = c - at;
    float len = d.length();
    if (len <= travel) {
      position_.x = c.x;
      position_.z = c.y;
      travel -= len;
      ++used;
    } else {
      position_.x += d.x / len * travel;
      position_.z += d.y / len * travel;
      travel = 0;
    }
  }
  // Keep the final corner so remainingDistance stays measured to the end point.
  if (used > 0) corners_.erase(corners_.begin(), corners_.begin() + static_cast<long>(std::min(used, corners_.size() - 1)));
  if (used >= 1 && corners_.size() == 1 && groundDistance(position_, {corners_[0].x, 0, corners_[0].y}) < kArriveEpsilon)
    speed_ = 0;

  Vec3 moved = position_ - start;
  moved.y = 0;
  // Measured from the distance really covered, not speed_, so a step cut short by room shows up
  // here.
  velocity_ = moved / dt;
  if (moved.length() > 1e-6f) yaw_ = approachAngle(yaw_, yawOf(moved), std::max(0.f, settings_.angularSpeed) * dt);
}

}  // namespace kt::motion

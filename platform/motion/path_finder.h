#pragma once
// A* over a NavGrid (8 neighbours, no cutting of blocked corners) with string-pulling, so
// paths run straight wherever the grid allows. Keeps its work buffers between searches.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/motion/nav_grid.h"

namespace kt::motion {

enum class PathStatus {
  Found,
  StartOutside,  // start point is off the grid
  GoalOutside,   // goal point is off the grid
  NoWalkableStart,  // start is blocked with no walkable cell nearby
  NoWalkableGoal,
  Unreachable,   // walls separate start and goal
};
std::string_view pathStatusName(PathStatus s);

struct PathOptions {
  int snapRadius = 3;  // a blocked start or goal moves to the nearest walkable cell this close
  bool smooth = true;
};

struct PathResult {
  PathStatus status = PathStatus::Unreachable;
  std::vector<Vec2> points;  // start first, goal last; empty unless Found
  float length = 0;
  bool found() const { return status == PathStatus::Found; }
};

class PathFinder {
 public:
  PathResult find(const NavGrid& grid, Vec2 from, Vec2 to, const PathOptions& options = {});
  std::size_t lastExpanded() const { return expanded_; }

 private:
  struct Open {
    float f;
    int cell;
    bool operator<(const Open& o) const { return f > o.f; }  // min-heap through std::push_heap
  };
  std::vector<float> g_;
  std::vector<int> parent_;
  std::vector<std::uint32_t> seen_;    // search stamp: g_/parent_ valid when equal to stamp_
  std::vector<std::uint32_t> closed_;
  std::vector<Open> heap_;
  std::uint32_t stamp_ = 0;
  std::size_t expanded_ = 0;
};

// Removes corners that a straight walkable line can skip.
std::vector<Vec2> smoothPath(const NavGrid& grid, const std::vector<Vec2>& points);
float pathLength(const std::vector<Vec2>& points);

}  // namespace kt::motion

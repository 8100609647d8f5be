#pragma once
// Walkable area for navigation: a grid of square cells over a rectangle of the ground plane,
// with cells blocked by rasterised boxes and circles. Ground points are Vec2{x, z} of world
// coordinates (see ground()).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace kt::motion {

inline Vec2 ground(Vec3 p) { return {p.x, p.z}; }

struct GridCoord {
  int x = 0, y = 0;
  constexpr bool operator==(const GridCoord&) const = default;
};

class NavGrid {
 public:
  // Cells cover [min, max]; the count per side is rounded up. Fails (null, with `error` set)
  // for a non-finite or empty rectangle, a cell size <= 0, or more than kMaxCells cells.
  static std::optional<NavGrid> create(Vec2 min, Vec2 max, float cellSize, std::string* error = nullptr);
  static constexpr long kMaxCells = 4'000'000;

  int width() const { return width_; }
  int height() const { return height_; }
  float cellSize() const { return cell_; }
  Vec2 min() const { return min_; }

  bool inside(GridCoord c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
  bool walkable(GridCoord c) const { return inside(c) && blocked_[index(c)] == 0; }
  void setBlocked(GridCoord c, bool blocked);  // changes make regionOf work again
  void clearBlocked();

  // The cell holding p, or null outside the rectangle.
  std::optional<GridCoord> cellAt(Vec2 p) const;
  Vec2 centre(GridCoord c) const;

  // Blocks every cell that the shape, grown by `clearance` (the walker's radius, so paths keep
  // that far from obstacles), overlaps. Box half extents are along its right and forward
  // axes; its yaw follows the heading convention of motion_math.h.
  void blockBox(Vec2 centre, Vec2 halfExtents, float yawDeg = 0, float clearance = 0);
  void blockCircle(Vec2 centre, float radius, float clearance = 0);

  // True when every cell the segment touches is walkable; passing exactly through a corner
  // needs both side cells walkable.
  bool lineWalkable(Vec2 a, Vec2 b) const;

  // Nearest walkable cell within `maxRadius` rings of `c` (c itself when walkable).
  std::optional<GridCoord> nearestWalkable(GridCoord c, int maxRadius) const;

  // Walkable cells share a region number exactly when a path joins them (8 neighbours, no
  // corner cutting); -1 for blocked or outside cells. Worked out again after any change.
  int regionOf(GridCoord c) const;

  int index(GridCoord c) const { return c.y * width_ + c.x; }
  GridCoord coordOf(int index) const { return {index % width_, index / width_}; }

 private:
  NavGrid() = default;
  template <class Overlaps> void rasterise(Vec2 lo, Vec2 hi, Overlaps&& overlaps);

  Vec2 min_{};
  float cell_ = 1;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> blocked_;
  mutable std::vector<int> regions_;  // cache for regionOf; empty when out of date
};

}  // namespace kt::motion

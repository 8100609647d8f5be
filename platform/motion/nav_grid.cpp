/*
 * Keeps one blocked flag per cell in a row-by-row array and answers movement questions from it.
 * create() is the way to get a grid; shapes or single cells are then blocked, and queries read the
 * flags. Any code that changes blocked_ must also clear regions_, because regionOf() trusts that
 * cache until it is empty. Blocking adds up: a shape sets flags and does not reopen cells.
 */
#include "platform/motion/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/motion/motion_math.h"

namespace kt::motion {

std::optional<NavGrid> NavGrid::create(Vec2 min, Vec2 max, float cellSize, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<NavGrid> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y))
    return fail("nav grid rectangle is not finite");
  if (!(max.x > min.x) || !(max.y > min.y)) return fail("nav grid rectangle is empty");
  if (!std::isfinite(cellSize) || !(cellSize > 0)) return fail("nav grid cell size must be > 0");
  // Counted in double so that a huge rectangle is refused by the limit below before anything is
  // cast to int. A side of 10 with cells of 3 gives ceil(3.33) = 4 cells, which reach 2 past max.
  double w = std::ceil((static_cast<double>(max.x) - min.x) / cellSize);
  double h = std::ceil((static_cast<double>(max.y) - min.y) / cellSize);
  if (w * h > static_cast<double>(kMaxCells)) return fail("nav grid has too many cells; use larger cells");
  NavGrid g;
  g.min_ = min;
  g.cell_ = cellSize;
  g.width_ = std::max(1, static_cast<int>(w));
  g.height_ = std::max(1, static_cast<int>(h));
  g.blocked_.assign(static_cast<std::size_t>(g.width_) * static_cast<std::size_t>(g.height_), 0);
  return g;
}

void NavGrid::setBlocked(GridCoord c, bool blocked) {
  if (!inside(c)) return;
  blocked_[index(c)] = blocked ? 1 : 0;
  regions_.clear();
}

void NavGrid::clearBlocked() {
  std::fill(blocked_.begin(), blocked_.end(), std::uint8_t{0});
  regions_.clear();
}

// Numbers all regions in one pass on the first call after a change, then just looks them up. Each
// unnumbered walkable cell starts a flood fill; an explicit stack replaces recursion, which could
// run too deep on a big grid. Cells get their number when pushed, so none is pushed twice.
int NavGrid::regionOf(GridCoord c) const {
  if (!walkable(c)) return -1;
  if (regions_.empty()) {
    regions_.assign(blocked_.size(), -1);
    std::vector<int> stack;
    int next = 0;
    for (int start = 0; start < static_cast<int>(blocked_.size()); ++start) {
      if (blocked_[start] || regions_[start] >= 0) continue;
      regions_[start] = next;
      stack.push_back(start);
      while (!stack.empty()) {
        GridCoord p = coordOf(stack.back());
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            GridCoord n{p.x + dx, p.y + dy};
            if ((dx == 0 && dy == 0) || !walkable(n)) continue;
            // Must stay the same diagonal rule as in PathFinder::find, or the region check there
            // would disagree with the search.
            if (dx != 0 && dy != 0 && (!walkable({p.x + dx, p.y}) || !walkable({p.x, p.y + dy}))) continue;
            int ni = index(n);
            if (regions_[ni] >= 0) continue;
            regions_[ni] = next;
            stack.push_back(ni);
          }
      }
      ++next;
    }
  }
  return regions_[index(c)];
}

std::optional<GridCoord> NavGrid::cellAt(Vec2 p) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  float fx = (p.x - min_.x) / cell_, fy = (p.y - min_.y) / cell_;
  // Tested before the cast, which rounds towards zero and would put -0.5 into cell 0.
  if (fx < 0 || fy < 0) return std::nullopt;
  // The far edge of the rectangle belongs to the last cell.
  int x = static_cast<int>(fx), y = static_cast<int>(fy);
  if (x == width_ && fx <= static_cast<float>(width_)) x = width_ - 1;
  if (y == height_ && fy <= static_cast<float>(height_)) y = height_ - 1;
  GridCoord c{x, y};
  if (!inside(c)) return std::nullopt;
  return c;
}

Vec2 NavGrid::centre(GridCoord c) const {
  return {min_.x + (static_cast<float>(c.x) + 0.5f) * cell_, min_.y + (static_cast<float>(c.y) + 0.5f) * cell_};
}

// Tests the centre of each cell in the index range of [lo, hi], clipped to the grid, and blocks
// those the callback accepts. A shape wholly outside leaves an empty range, so the loops do
// nothing.
template <class Overlaps>
void NavGrid::rasterise(Vec2 lo, Vec2 hi, Overlaps&& overlaps) {
  auto cellIndex = [&](float v, float origin) { return static_cast<int>(std::floor((v - origin) / cell_)); };
  int x0 = std::max(0, cellIndex(lo.x, min_.x)), x1 = std::min(width_ - 1, cellIndex(hi.x, min_.x));
  int y0 = std::max(0, cellIndex(lo.y, min_.y)), y1 = std::min(height_ - 1, cellIndex(hi.y, min_.y));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (overlaps(centre({x, y}))) blocked_[index({x, y})] = 1;
  regions_.clear();
}

// Shapes block every cell they overlap, so walls thinner than a cell still block. Touching
// a cell's edge does not count.
namespace {
constexpr float kTouch = 1e-4f;
}

void NavGrid::blockBox(Vec2 c, Vec2 half, float yawDeg, float clearance) {
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(half.x) || !std::isfinite(half.y) ||
      !std::isfinite(yawDeg) || !std::isfinite(clearance))
    return;
  clearance = std::max(0.f, clearance);
  float a = std::fabs(half.x) + clearance, b = std::fabs(half.y) + clearance;  // along right, forward
  Vec3 f3 = forwardFromYaw(yawDeg), r3 = rightFromYaw(yawDeg);
  Vec2 f{f3.x, f3.z}, r{r3.x, r3.z};
  float h = cell_ * 0.5f;
  // Half size of the upright rectangle around the turned box: half extents 2 and 1 at 90 degrees
  // give ex = 1 and ey = 2.
  float ex = a * std::fabs(r.x) + b * std::fabs(f.x), ey = a * std::fabs(r.y) + b * std::fabs(f.y);
  rasterise({c.x - ex, c.y - ey}, {c.x + ex, c.y + ey}, [&](Vec2 p) {
    // Separating axes of the cell square and the oriented box.
    Vec2 d = p - c;
    auto dotv = [](Vec2 u, Vec2 v) { return u.x * v.x + u.y * v.y; };
    // The cell is hit only if the two overlap on all four axes; a gap on one is enough to clear
    // it. The factor h * (|r.x| + |r.y|) is the cell's half width seen along r, about 0.71 for a
    // unit cell at 45 degrees.
    return std::fabs(d.x) < h + ex - kTouch && std::fabs(d.y) < h + ey - kTouch &&
           std::fabs(dotv(d, r)) < a + h * (std::fabs(r.x) + std::fabs(r.y)) - kTouch &&
           std::fabs(dotv(d, f)) < b + h * (std::fabs(f.x) + std::fabs(f.y)) - kTouch;
  });
}

void NavGrid::blockCircle(Vec2 c, float radius, float clearance) {
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(radius) || !std::isfinite(clearance)) return;
  float rr = std::fabs(radius) + std::max(0.f, clearance);
  float h = cell_ * 0.5f;
  rasterise({c.x - rr, c.y - rr}, {c.x + rr, c.y + rr}, [&](Vec2 p) {
    // Nearest point of the cell square to the circle's centre.
    float nx = std::clamp(c.x, p.x - h, p.x + h), ny = std::clamp(c.y, p.y - h, p.y + h);
    // For radius 1 at the origin, the unit cell centred at (1.5, 0) has its nearest point at
    // distance 1, which is not below 0.9999, so it stays open.
    return std::hypot(nx - c.x, ny - c.y) < rr - kTouch;
  });
}

// Steps from cell to cell along the segment. tx and ty are the fractions of the segment at which
// it next crosses a vertical or horizontal cell edge, and the smaller one is taken. With unit
// cells from (0.5, 0.5) to (2.5, 0.5), tx starts at 0.25 and grows by 0.5, so crossings fall at
// 0.25 and 0.75. An axis without movement stays at infinity and is not stepped.
bool NavGrid::lineWalkable(Vec2 a, Vec2 b) const {
  auto ca = cellAt(a), cb = cellAt(b);
  if (!ca || !cb || !walkable(*ca) || !walkable(*cb)) return false;
  GridCoord c = *ca;
  float dx = b.x - a.x, dy = b.y - a.y;
  int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0), sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
  constexpr float inf = std::numeric_limits<float>::infinity();
  float tdx = sx ? cell_ / std::fabs(dx) : inf, tdy = sy ? cell_ / std::fabs(dy) : inf;
  auto edge = [&](int i, int s, float origin) { return origin + static_cast<float>(i + (s > 0 ? 1 : 0)) * cell_; };
  float tx = sx ? (edge(c.x, sx, min_.x) - a.x) / dx : inf;
  float ty = sy ? (edge(c.y, sy, min_.y) - a.y) / dy : inf;
  for (int guard = width_ + height_ + 4; guard > 0 && !(c == *cb); --guard) {
    if (std::min(tx, ty) > 1.f) break;
    if (std::fabs(tx - ty) < 1e-6f) {
      if (!walkable({c.x + sx, c.y}) || !walkable({c.x, c.y + sy})) return false;
      c.x += sx; c.y += sy; tx += tdx; ty += tdy;
    } else if (tx < ty) {
      c.x += sx; tx += tdx;
    } else {
      c.y += sy; ty += tdy;
    }
    if (!walkable(c)) return false;
  }
  return true;
}

std::optional<GridCoord> NavGrid::nearestWalkable(GridCoord c, int maxRadius) const {
  if (walkable(c)) return c;
  std::optional<GridCoord> best;
  long bestD = std::numeric_limits<long>::max();
  // Goes outward ring by ring and stops after the first ring with a walkable cell. Squared
  // distance only chooses within that ring; on a tie the cell scanned first, with the lowest y and
  // then x, wins.
  for (int r = 1; r <= maxRadius && !best; ++r) {
    for (int y = c.y - r; y <= c.y + r; ++y)
      for (int x = c.x - r; x <= c.x + r; ++x) {
        if (std::max(std::abs(x - c.x), std::abs(y - c.y)) != r || !walkable({x, y})) continue;
        long d = static_cast<long>(x - c.x) * (x - c.x) + static_cast<long>(y - c.y) * (y - c.y);
        if (d < bestD) { bestD = d; best = GridCoord{x, y}; }
      }
  }
  return best;
}

}  // namespace kt::motion

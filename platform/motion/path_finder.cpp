/*
 * Finds a route between two ground points by A* over grid cells, then straightens it. find() first
 * settles the cheap failures: points off the grid, blocked ends with nothing walkable near, and
 * ends in different regions. Only then does it search, follow parent_ back from the goal and hand
 * the cell centres to smoothPath(). The work buffers outlive a call, so one PathFinder must not
 * run two searches at once.
 */
#include "platform/motion/path_finder.h"

#include <algorithm>
#include <cmath>

namespace kt::motion {

std::string_view pathStatusName(PathStatus s) {
  switch (s) {
    case PathStatus::Found: return "found";
    case PathStatus::StartOutside: return "start is outside the walkable area";
    case PathStatus::GoalOutside: return "goal is outside the walkable area";
    case PathStatus::NoWalkableStart: return "start is blocked";
    case PathStatus::NoWalkableGoal: return "goal is blocked";
    case PathStatus::Unreachable: return "goal cannot be reached";
  }
  // Reached only by a value outside the enum.
  return "?";
}

float pathLength(const std::vector<Vec2>& points) {
  float len = 0;
  for (std::size_t i = 1; i < points.size(); ++i) len += (points[i] - points[i - 1]).length();
  return len;
}

// Keeps an anchor and looks ahead until the straight line from it fails, then keeps the point
// before the failure as the new anchor. With points 0 to 4, if 0 sees 2 but not 3, and 2 sees 4,
// the result is 0, 2, 4. Neighbouring points are not tested, so the input's own segments must
// already be walkable.
std::vector<Vec2> smoothPath(const NavGrid& grid, const std::vector<Vec2>& points) {
  if (points.size() <= 2) return points;
  std::vector<Vec2> out{points.front()};
  std::size_t anchor = 0;
  for (std::size_t i = 2; i < points.size(); ++i) {
    if (!grid.lineWalkable(points[anchor], points[i])) {
      anchor = i - 1;
      out.push_back(points[anchor]);
    }
  }
  out.push_back(points.back());
  return out;
}

PathResult PathFinder::find(const NavGrid& grid, Vec2 from, Vec2 to, const PathOptions& options) {
  PathResult result;
  // Reset before the early returns, so lastExpanded() is 0 when no search ran.
  expanded_ = 0;
  auto startCell = grid.cellAt(from);
  if (!startCell) { result.status = PathStatus::StartOutside; return result; }
  auto goalCell = grid.cellAt(to);
  if (!goalCell) { result.status = PathStatus::GoalOutside; return result; }
  bool startSnapped = !grid.walkable(*startCell), goalSnapped = !grid.walkable(*goalCell);
  startCell = grid.nearestWalkable(*startCell, options.snapRadius);
  if (!startCell) { result.status = PathStatus::NoWalkableStart; return result; }
  goalCell = grid.nearestWalkable(*goalCell, options.snapRadius);
  if (!goalCell) { result.status = PathStatus::NoWalkableGoal; return result; }
  Vec2 goalPoint = goalSnapped ? grid.centre(*goalCell) : to;
  // Separate regions: no search needed to know there is no way through.
  if (grid.regionOf(*startCell) != grid.regionOf(*goalCell)) { result.status = PathStatus::Unreachable; return result; }

  std::size_t n = static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.height());
  // An entry counts only if its stamp equals stamp_, so raising stamp_ discards the last search
  // without clearing the arrays. That also makes them reusable for another grid with the same cell
  // count.
  if (g_.size() != n) {
    g_.assign(n, 0);
    parent_.assign(n, -1);
    seen_.assign(n, 0);
    closed_.assign(n, 0);
    stamp_ = 0;
  }
  if (++stamp_ == 0) {  // stamp wrapped: forget every old search
    std::fill(seen_.begin(), seen_.end(), 0u);
    std::fill(closed_.begin(), closed_.end(), 0u);
    stamp_ = 1;
  }
  constexpr float kDiag = 1.41421356f;
  GridCoord goal = *goalCell;
  auto h = [&](GridCoord c) {
    float dx = static_cast<float>(std::abs(c.x - goal.x)), dy = static_cast<float>(std::abs(c.y - goal.y));
    // A hair above the true estimate breaks ties towards the goal; paths stay within 0.1%.
    return (std::max(dx, dy) + (kDiag - 1.f) * std::min(dx, dy)) * 1.001f;
  };
  int startIdx = grid.index(*startCell), goalIdx = grid.index(goal);
  heap_.clear();
  g_[startIdx] = 0;
  parent_[startIdx] = -1;
  seen_[startIdx] = stamp_;
  heap_.push_back({h(*startCell), startIdx});
  bool reached = false;
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end());
    Open cur = heap_.back();
    heap_.pop_back();
    // A cell is pushed again when a cheaper way to it turns up, and its older entries stay in the
    // heap until popped here.
    if (closed_[cur.cell] == stamp_) continue;  // stale entry
    closed_[cur.cell] = stamp_;
    ++expanded_;
    // The test is made on popping, not on pushing, since a cheaper way to the goal may still turn
    // up while it waits in the heap.
    if (cur.cell == goalIdx) { reached = true; break; }
    GridCoord c = grid.coordOf(cur.cell);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        GridCoord nb{c.x + dx, c.y + dy};
        if (!grid.walkable(nb)) continue;
        bool diagonal = dx != 0 && dy != 0;
        if (diagonal && (!grid.walkable({c.x + dx, c.y}) || !grid.walkable({c.x, c.y + dy}))) continue;
        int ni = grid.index(nb);
        if (closed_[ni] == stamp_) continue;
        float ng = g_[cur.cell] + (diagonal ? kDiag : 1.f);
        if (seen_[ni] == stamp_ && ng >= g_[ni]) continue;
        seen_[ni] = stamp_;
        g_[ni] = ng;
        parent_[ni] = cur.cell;
        heap_.push_back({ng + h(nb), ni});
        std::push_heap(heap_.begin(), heap_.end());
      }
  }
  if (!reached) { result.status = PathStatus::Unreachable; return result; }

  std::vector<Vec2> pts;
  for (int i = goalIdx; i != -1; i = parent_[i]) pts.push_back(grid.centre(grid.coordOf(i)));
  std::reverse(pts.begin(), pts.end());
  // Begin and end at the real points rather than cell centres where those are walkable.
  if (!startSnapped) pts.front() = from;
  else pts.insert(pts.begin(), from);
  // Start and goal in one cell leave a single point; adding the goal keeps the promise of at least
  // two points that NavAgent::searchPath() relies on.
  if (pts.size() == 1) pts.push_back(goalPoint);
  else pts.back() = goalPoint;
  result.points = options.smooth ? smoothPath(grid, pts) : pts;
  result.length = pathLength(result.points);
  result.status = PathStatus::Found;
  return result;
}

}  // namespace kt::motion

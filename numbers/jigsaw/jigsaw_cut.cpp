/*
 * Turns a seed into tabs and blanks, and these into outlines that serve both as hit shapes and as
 * picture masks. cutGrid decides the sides, and pieceOutline walks them into one closed polygon.
 * From there convexParts goes through triangulate to get collision polygons, while pieceMask scans
 * the same outline into pixel coverage. The ear and convexity tests read a positive cross product
 * as a left turn, so outlines must stay counter-clockwise.
 */
#include "numbers/jigsaw/jigsaw_cut.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace kt::jigsaw {

namespace {
constexpr float kPi = 3.14159265f;
// The knob: a circle out past a narrower neck.
constexpr float kNeckFrom = 0.4f, kNeckTo = 0.6f;
// The knob's far point lies at 0.17 + 0.11 = 0.28 cells, just inside kTabReach. A larger knob
// would be cut off at the edge of the piece's image.
constexpr float kKnobCentre = 0.17f, kKnobRadius = 0.11f;
constexpr int kKnobPoints = 9;

// One side from corner a to corner b; the outward normal is to the right of the way along.
void side(std::vector<Vec2>& out, Vec2 a, Vec2 b, int sign) {
  // Only the starting corner is added; the next side adds b as its own start, so no corner appears
  // twice.
  out.push_back(a);
  if (sign == 0) return;
  Vec2 u = b - a;
  // Along the bottom side u is (1, 0) and n is (0, -1), which points out of the piece. A sign of
  // -1 mirrors the knob inwards, giving the blank that fits a neighbour's tab.
  Vec2 n{u.y, -u.x};
  auto at = [&](float t, float h) { return a + u * t + n * (h * static_cast<float>(sign)); };
  out.push_back(at(kNeckFrom, 0));
  // From the lower left of the knob over its far side to its lower right.
  constexpr float from = 240 * kPi / 180, to = -60 * kPi / 180;
  // Nine points over 300 degrees are 37.5 degrees apart. They run from (0.445, 0.075) over the top
  // at (0.5, 0.28) to (0.555, 0.075), in t and h.
  for (int i = 0; i < kKnobPoints; ++i) {
    float th = from + (to - from) * static_cast<float>(i) / (kKnobPoints - 1);
    out.push_back(at(0.5f + kKnobRadius * std::cos(th), kKnobCentre + kKnobRadius * std::sin(th)));
  }
  out.push_back(at(kNeckTo, 0));
}

// Twice the signed area of the triangle: positive when c lies to the left of the way from a to b.
float cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Points on an edge count as inside, so an outline point touching a candidate ear blocks it.
bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}
}  // namespace

std::vector<PieceEdges> cutGrid(int n, std::uint32_t seed) {
  std::mt19937 rng(seed);
  // Takes the low bit of the generator directly, because mt19937's output is fixed by the standard
  // while the library distributions may differ between platforms.
  auto draw = [&] { return (rng() & 1u) ? 1 : -1; };
  std::vector<PieceEdges> pieces(static_cast<std::size_t>(n * n));
  auto at = [&](int r, int c) -> PieceEdges& { return pieces[static_cast<std::size_t>(r * n + c)]; };
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      // Only right and bottom are drawn; left and top were filled in by neighbours visited
      // earlier. Changing the order of the draws changes the cut for a given seed.
      if (c + 1 < n) {
        int s = draw();
        at(r, c).right = s;
        at(r, c + 1).left = -s;
      }
      if (r + 1 < n) {
        int s = draw();
        at(r, c).bottom = s;
        at(r + 1, c).top = -s;
      }
    }
  return pieces;
}

// A flat side adds 1 point and a knobbed one 12, so a corner piece has 26 points and an inner
// piece 48.
std::vector<Vec2> pieceOutline(const PieceEdges& e) {
  std::vector<Vec2> out;
  side(out, {-0.5f, -0.5f}, {0.5f, -0.5f}, e.bottom);
  side(out, {0.5f, -0.5f}, {0.5f, 0.5f}, e.right);
  side(out, {0.5f, 0.5f}, {-0.5f, 0.5f}, e.top);
  side(out, {-0.5f, 0.5f}, {-0.5f, -0.5f}, e.left);
  return out;
}

std::vector<std::array<Vec2, 3>> triangulate(const std::vector<Vec2>& outline) {
  std::vector<std::array<Vec2, 3>> tris;
  std::vector<Vec2> p = outline;
  // Ear clipping: a counter-clockwise simple polygon always has an ear.
  while (p.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      // Skips inward and straight corners, which cannot be ears.
      if (cross(a, b, c) <= 1e-7f) continue;
      bool empty = true;
      for (std::size_t j = 0; j < p.size() && empty; ++j) {
        Vec2 q = p[j];
        // The triangle's own corners would pass the inside test and block every ear.
        if (q == a || q == b || q == c) continue;
        empty = !inside(q, a, b, c);
      }
      if (!empty) continue;
      tris.push_back({a, b, c});
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate left-overs: nothing more to cover
  }
  if (p.size() == 3 && cross(p[0], p[1], p[2]) > 1e-7f) tris.push_back({p[0], p[1], p[2]});
  return tris;
}

namespace {
bool convex(const std::vector<Vec2>& p) {
  // The small negative tolerance lets nearly straight corners through despite rounding.
  for (std::size_t i = 0; i < p.size(); ++i)
    if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-6f) return false;
  return true;
}
// The union of two counter-clockwise polygons sharing the edge a→b of `x` (b→a of `y`).
std::vector<Vec2> joined(const std::vector<Vec2>& x, std::size_t i, const std::vector<Vec2>& y, std::size_t j) {
  std::vector<Vec2> out;
  // x from its b round to its a, then y's points strictly between its a and b.
  for (std::size_t k = 0; k < x.size(); ++k) out.push_back(x[(i + 1 + k) % x.size()]);
  for (std::size_t k = 2; k < y.size(); ++k) out.push_back(y[(j + k) % y.size()]);
  return out;
}
}  // namespace

std::vector<std::vector<Vec2>> convexParts(const std::vector<Vec2>& outline, std::size_t maxPoints) {
  std::vector<std::vector<Vec2>> parts;
  for (const auto& t : triangulate(outline)) parts.push_back({t[0], t[1], t[2]});
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t a = 0; a < parts.size() && !merged; ++a)
      for (std::size_t b = a + 1; b < parts.size() && !merged; ++b)
        for (std::size_t i = 0; i < parts[a].size() && !merged; ++i) {
          Vec2 p = parts[a][i], q = parts[a][(i + 1) % parts[a].size()];
          for (std::size_t j = 0; j < parts[b].size(); ++j) {
            // A shared edge runs in opposite directions in the two parts. Exact comparison works
            // because all triangles copy their points from the same outline.
            if (!(parts[b][j] == q && parts[b][(j + 1) % parts[b].size()] == p)) continue;
            auto u = joined(parts[a], i, parts[b], j);
            if (u.size() <= maxPoints && convex(u)) {
              parts[a] = std::move(u);
              // Erasing shifts the later parts, so the search starts again from the beginning.
              // Each merge removes one part, so the loop ends.
              parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(b));
              merged = true;
            }
            break;
          }
        }
  }
  return parts;
}

std::vector<std::uint8_t> pieceMask(const std::vector<Vec2>& outline, int size) {
  constexpr int kSub = 4;
  const float span = 1 + 2 * kTabReach;  // cells across the image
  const float scale = static_cast<float>(size) / span;
  std::vector<float> cover(static_cast<std::size_t>(size * size), 0.f);
  std::vector<float> xs;
  for (int row = 0; row < size; ++row)
    for (int s = 0; s < kSub; ++s) {
      // Image rows go down, cell y goes up.
      float y = span / 2 - (static_cast<float>(row) + (static_cast<float>(s) + 0.5f) / kSub) / scale;
      xs.clear();
      for (std::size_t i = 0; i < outline.size(); ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // Counts a vertex for just one of two edges crossing there, and skips level edges, which
        // would divide by zero below.
        if ((a.y <= y) == (b.y <= y)) continue;
        xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(xs.begin(), xs.end());
      float* line = &cover[static_cast<std::size_t>(row * size)];
      // Crossings pair up as entry and exit. A span from 2.25 to 4.5 adds 0.75, 1 and 0.5 of a
      // sample row to pixels 2, 3 and 4.
      for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
        float x0 = std::clamp((xs[k] + span / 2) * scale, 0.f, static_cast<float>(size));
        float x1 = std::clamp((xs[k + 1] + span / 2) * scale, 0.f, static_cast<float>(size));
        int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
        if (i0 == i1) {
          if (i0 < size) line[i0] += (x1 - x0) / kSub;
          continue;
        }
        line[i0] += (static_cast<float>(i0 + 1) - x0) / kSub;
        for (int i = i0 + 1; i < i1; ++i) line[i] += 1.f / kSub;
        if (i1 < size) line[i1] += (x1 - static_cast<float>(i1)) / kSub;
      }
    }
  std::vector<std::uint8_t> out(cover.size());
  for (std::size_t i = 0; i < cover.size(); ++i) out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(cover[i], 0.f, 1.f) * 255));
  return out;
}

}  // namespace kt::jigsaw

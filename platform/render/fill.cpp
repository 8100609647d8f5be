/*
 * Turns fill settings into a small numeric mask and answers two questions about it: whether a
 * point shows, and which triangles cover what shows. fillMask reduces the methods to a linear or a
 * radial kind, and fillCovers and fillTriangles read just that mask. Both test for no fill or a
 * full amount first, then for an empty one, so the geometry below them handles part fills.
 */
#include "platform/render/fill.h"

#include <algorithm>
#include <cmath>

namespace kt::gfx {

FillMask fillMask(bool filled, FillMethod method, float amount, int origin, bool clockwise) {
  FillMask m;
  if (!filled) return m;
  // An infinite or NaN amount counts as full.
  m.amount = std::isfinite(amount) ? std::clamp(amount, 0.f, 1.f) : 1.f;
  const float half = kPi * 0.5f;
  auto angleOf = [](float deg) { return deg * kDegToRad; };
  switch (method) {
    case FillMethod::Horizontal:
      m.kind = 1;
      m.a = 0;
      m.b = (origin & 1) ? 1.f : 0.f;
      return m;
    case FillMethod::Vertical:
      m.kind = 1;
      m.a = 1;
      m.b = (origin & 1) ? 1.f : 0.f;
      return m;
    case FillMethod::Radial90: {
      // Corner pivots and the direction into the rect from each.
      static constexpr float px[4] = {0, 0, 1, 1}, py[4] = {0, 1, 1, 0};
      static constexpr float inward[4] = {45, -45, -135, 135};
      int o = origin & 3;
      m.kind = 2;
      m.a = px[o];
      m.b = py[o];
      // Half the sector's width to one side of the inward diagonal is where the sweep starts.
      // Origin 0 clockwise starts at 45 + 45 = 90 degrees and turns by -90, from the left edge
      // down to the bottom edge.
      m.c = angleOf(inward[o] + (clockwise ? 45.f : -45.f));
      m.d = clockwise ? -half : half;
      return m;
    }
    case FillMethod::Radial180: {
      static constexpr float px[4] = {0.5f, 0, 0.5f, 1}, py[4] = {0, 0.5f, 1, 0.5f};
      static constexpr float inward[4] = {90, 0, -90, 180};
      int o = origin & 3;
      m.kind = 2;
      m.a = px[o];
      m.b = py[o];
      m.c = angleOf(inward[o] + (clockwise ? 90.f : -90.f));
      m.d = clockwise ? -kPi : kPi;
      return m;
    }
    case FillMethod::Radial360: {
      static constexpr float start[4] = {-90, 0, 90, 180};  // bottom, right, top, left
      m.kind = 2;
      m.a = 0.5f;
      m.b = 0.5f;
      m.c = angleOf(start[origin & 3]);
      m.d = clockwise ? -2 * kPi : 2 * kPi;
      return m;
    }
  }
  return m;
}

bool fillCovers(const FillMask& m, Vec2 p) {
  if (m.kind < 0.5f || m.amount >= 1) return true;
  if (m.amount <= 0) return false;
  if (m.kind < 1.5f) {
    float t = m.a < 0.5f ? p.x : p.y;
    return m.b < 0.5f ? t <= m.amount : t >= 1 - m.amount;
  }
  float dx = p.x - m.a, dy = p.y - m.b;
  if (dx * dx + dy * dy < 1e-12f) return true;
  // Angle travelled from the start in the sweep's own direction, then wrapped into one turn. With
  // a start of 90 degrees clockwise, a point at 30 degrees gives 60, so a 90 degree range covers
  // it from an amount of 2/3.
  float rel = (std::atan2(dy, dx) - m.c) * (m.d < 0 ? -1.f : 1.f);
  const float tau = 2 * kPi;
  rel = rel - tau * std::floor(rel / tau);
  return rel <= m.amount * std::fabs(m.d);
}

std::vector<Vec2> fillTriangles(const FillMask& m) {
  const Vec2 c00{0, 0}, c10{1, 0}, c11{1, 1}, c01{0, 1};
  if (m.kind < 0.5f || m.amount >= 1) return {c00, c10, c11, c00, c11, c01};
  if (m.amount <= 0) return {};
  if (m.kind < 1.5f) {
    float lo = m.b < 0.5f ? 0 : 1 - m.amount, hi = m.b < 0.5f ? m.amount : 1;
    Vec2 a = m.a < 0.5f ? Vec2{lo, 0} : Vec2{0, lo}, b = m.a < 0.5f ? Vec2{hi, 0} : Vec2{1, lo};
    Vec2 c = m.a < 0.5f ? Vec2{hi, 1} : Vec2{1, hi}, d = m.a < 0.5f ? Vec2{lo, 1} : Vec2{0, hi};
    return {a, b, c, a, c, d};
  }
  // A fan from the pivot through the points where the sector's edges leave the rect and the
  // rect's corners between them, in the order the sweep meets them.
  const Vec2 pivot{m.a, m.b};
  const float tau = 2 * kPi, sweep = m.amount * std::fabs(m.d), dir = m.d < 0 ? -1.f : 1.f;
  auto exitAt = [&](float rel) {
    float ang = m.c + dir * rel, dx = std::cos(ang), dy = std::sin(ang);
    float t = 1e9f;
    // The nearest side ahead ends the ray. Tiny components count as zero: rounding can make the
    // cosine of 90 degrees slightly negative, which would stop a ray from a pivot at x = 0 where
    // it starts.
    if (dx > 1e-7f) t = std::min(t, (1 - pivot.x) / dx);
    if (dx < -1e-7f) t = std::min(t, -pivot.x / dx);
    if (dy > 1e-7f) t = std::min(t, (1 - pivot.y) / dy);
    if (dy < -1e-7f) t = std::min(t, -pivot.y / dy);
    return Vec2{std::clamp(pivot.x + dx * t, 0.f, 1.f), std::clamp(pivot.y + dy * t, 0.f, 1.f)};
  };
  struct At { float rel; Vec2 p; };
  std::vector<At> rim{{0, exitAt(0)}};
  for (Vec2 corner : {c00, c10, c11, c01}) {
    Vec2 d = corner - pivot;
    if (d.x * d.x + d.y * d.y < 1e-10f) continue;  // the pivot itself
    float rel = (std::atan2(d.y, d.x) - m.c) * dir;
    rel -= tau * std::floor(rel / tau);
    if (rel > 0 && rel < sweep) rim.push_back({rel, corner});
  }
  rim.push_back({sweep, exitAt(sweep)});
  // The first and last points are the sector's edges and stay in place. Radial360 from the bottom,
  // clockwise at 0.5, has corners at 45 and 135 degrees between 0 and 180, giving three triangles.
  std::sort(rim.begin() + 1, rim.end() - 1, [](const At& x, const At& y) { return x.rel < y.rel; });
  std::vector<Vec2> out;
  for (std::size_t i = 0; i + 1 < rim.size(); ++i) out.insert(out.end(), {pivot, rim[i].p, rim[i + 1].p});
  return out;
}

}  // namespace kt::gfx

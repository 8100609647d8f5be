#include "platform/render/fill.h"

#include <algorithm>
#include <cmath>

namespace kt::gfx {

FillMask fillMask(bool filled, FillMethod method, float amount, int origin, bool clockwise) {
  FillMask m;
  if (!filled) return m;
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
  float rel = (std::atan2(dy, dx) - m.c) * (m.d < 0 ? -1.f : 1.f);
  const float tau = 2 * kPi;
  rel = rel - tau * std::floor(rel / tau);
  return rel <= m.amount * std::fabs(m.d);
}

}  // namespace kt::gfx

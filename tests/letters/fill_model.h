#pragma once
// The tracing screen's fill arithmetic for one pointer position, written out plainly, so the
// templates can be checked against it stroke by stroke.
#include <algorithm>
#include <cmath>
#include <optional>

#include "letters/common_util.h"
#include "letters/path.h"
#include "platform/core/game_object.h"
#include "platform/core/ui.h"

namespace kt::letters::test {

// The fill a radial stroke shows for pointer `c`; none when the quarter restriction empties it.
inline std::optional<float> radialFill(const Path& path, Vec2 c, float& targetQuarter) {
  const Image& img = *path.fillImage();
  Vec3 s = path.gameObject().transform().position();
  Vec2 dir{c.x - s.x, c.y - s.y};
  float cw = img.fillClockwise ? 1.f : -1.f;
  float angleOffset = 0;
  switch (img.fillOrigin) {
    case 1: angleOffset = 90 * cw; break;
    case 2: angleOffset = -180; break;
    case 3: angleOffset = -90 * cw; break;
    default: break;
  }
  float a = std::atan2(-(cw * dir.x), -dir.y) * 57.29578f + angleOffset;
  if (a < 0) a += 360;
  a = std::clamp(a, 0.f, 360.f);
  a -= path.radialAngleOffset;
  if (path.quarterRestriction) {
    if (a < 0 || a > targetQuarter) return std::nullopt;
    if (a >= targetQuarter * 0.5f) targetQuarter += 90;
    else if (a < 45) targetQuarter = 90;
    targetQuarter = std::clamp(targetQuarter, 90.f, 360.f);
  }
  return std::fabs(a / 360);
}

inline float linearFill(const Path& path, Vec2 c) {
  const Transform& t = path.gameObject().transform();
  float theta = (t.eulerAngles().z - path.offset) * 0.017453292f;
  Rect r = CommonUtil::RectTransformToScreenSpace(*path.get<RectTransform>());
  Vec3 s3 = t.position();
  Vec2 s{s3.x, s3.y}, a, b;
  if (path.type == ShapeType::Horizontal) {
    Vec2 d{std::sin(theta), std::cos(theta)};
    a = s - d * (0.5f * r.w);
    b = s + d * (0.5f * r.w);
  } else {
    Vec2 d{std::cos(theta), std::sin(theta)};
    a = s - d * (0.5f * r.h);
    b = s + d * (0.5f * r.h);
  }
  if (path.flip) std::swap(a, b);
  c.x = std::clamp(c.x, std::min(a.x, b.x), std::max(a.x, b.x));
  c.y = std::clamp(c.y, std::min(a.y, b.y), std::max(a.y, b.y));
  return (c - a).length() / (b - a).length();
}

}  // namespace kt::letters::test

/*
 * Turns a pointer position into a fill fraction for one stroke, by angle around its centre or by
 * distance along its line. Nothing is written to the path or image; the caller applies the result
 * and keeps targetQuarter between calls.
 */
#include "letters/stroke_fill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "letters/common_util.h"
#include "letters/path.h"
#include "platform/core/ui.h"

namespace kt::letters {

RadialReading radialFillAt(const Path& path, const Image& img, Vec2 pointer, float& targetQuarter) {
  RadialReading r;
  Vec3 centre = path.gameObject().transform().position();
  r.direction = {pointer.x - centre.x, pointer.y - centre.y};
  r.clockWiseSign = img.fillClockwise ? 1.f : -1.f;
  switch (img.fillOrigin) {
    case 1: r.angleOffset = 90 * r.clockWiseSign; break;
    case 2: r.angleOffset = -180; break;
    case 3: r.angleOffset = -90 * r.clockWiseSign; break;
    default: r.angleOffset = 0; break;
  }
  // The angle grows in the image's fill direction from its origin. For a clockwise fill with
  // origin 2, a pointer to the right gives -90 - 180 = -270, wrapped to 90, a fill of 0.25.
  float a = std::atan2(-(r.clockWiseSign * r.direction.x), -r.direction.y) * 57.29578f + r.angleOffset;
  if (a < 0) a += 360;
  a = std::clamp(a, 0.f, 360.f);
  a -= path.radialAngleOffset;
  r.angle = a;
  if (path.quarterRestriction) {
    // The finger can't jump ahead: past the open quarter there is no fill. Reaching half the limit
    // opens 90 more degrees, so 45 raises 90 to 180, and 90 then raises it to 270.
    if (a < 0 || a > targetQuarter) return r;
    if (a >= targetQuarter * 0.5f) targetQuarter += 90;
    else if (a < 45) targetQuarter = 90;
    targetQuarter = std::clamp(targetQuarter, 90.f, 360.f);
  }
  r.fill = std::fabs(a / 360);
  return r;
}

LinearReading linearFillAt(const Path& path, Vec2 pointer) {
  const Transform& t = path.gameObject().transform();
  float theta = (t.eulerAngles().z - path.offset) * 0.017453292f;
  Rect r{};
  if (auto* rt = path.get<RectTransform>()) r = CommonUtil::RectTransformToScreenSpace(*rt);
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
  // Fill is measured from a, so swapping the ends makes the stroke fill from the other side.
  if (path.flip) std::swap(a, b);
  LinearReading out;
  out.onStroke = {std::clamp(pointer.x, std::min(a.x, b.x), std::max(a.x, b.x)),
                  std::clamp(pointer.y, std::min(a.y, b.y), std::max(a.y, b.y))};
  float len = (b - a).length();
  out.fill = len > 0 ? (out.onStroke - a).length() / len : 1;
  return out;
}

}  // namespace kt::letters

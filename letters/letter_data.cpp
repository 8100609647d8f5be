/*
 * Turns short calls into stroke data for the letter tables. Lines and dots keep their given
 * points, while arcs are sampled into short straight pieces, so later code deals with point lists
 * alone.
 */
#include "letters/letter_data.h"

#include <cmath>
#include <cstdlib>

namespace kt::letters {
namespace {
constexpr float kArcStepDegrees = 6;

void appendArc(std::vector<Vec2>& out, float cx, float cy, float rx, float ry, float from, float to, bool skipFirst) {
  // Aims at pieces of 6 degrees or less: a quarter turn gives 15 steps and 16 points. The minimum
  // of 2 keeps a middle point even in a tiny arc.
  int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(to - from) / kArcStepDegrees)));
  for (int i = skipFirst ? 1 : 0; i <= steps; ++i) {
    float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kDegToRad;
    out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
}
}  // namespace

StrokeData line(float x0, float y0, float x1, float y1) { return {StrokeKind::Line, {{x0, y0}, {x1, y1}}, {}}; }

StrokeData arc(float cx, float cy, float rx, float ry, float from, float to) {
  StrokeData s{StrokeKind::Curve, {}, {cx, cy}};
  appendArc(s.points, cx, cy, rx, ry, from, to, false);
  return s;
}

StrokeData dot(float x, float y) { return {StrokeKind::Dot, {{x, y}}, {x, y}}; }

CurveBuilder::CurveBuilder(float cx, float cy, float x, float y) : s_{StrokeKind::Curve, {{x, y}}, {cx, cy}} {}

CurveBuilder& CurveBuilder::to(float x, float y) {
  s_.points.push_back({x, y});
  return *this;
}

// The arc's own first point is added too, so a gap after the previous piece is bridged by a
// straight one.
CurveBuilder& CurveBuilder::arc(float cx, float cy, float rx, float ry, float from, float to) {
  appendArc(s_.points, cx, cy, rx, ry, from, to, false);
  return *this;
}

}  // namespace kt::letters

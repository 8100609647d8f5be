/*
 * Turns a letter's font-unit table into a plan the builder can copy onto objects. Strokes that
 * cannot be traced are dropped first, then the rest are moved around the letter's centre and
 * scaled to canvas units. Lines, curves and dots each get their own fill settings, and lines and
 * curves also get a stroke picture and an arrow. A last pass over each figure delays completion
 * where one stroke runs into the next. Nothing here touches the scene; problems are gathered as
 * text in the plan.
 */
#include "letters/letter_plan.h"

#include <algorithm>
#include <cmath>

#include "letters/stroke_picture.h"
#include "letters/tracing_animation.h"

namespace kt::letters {
namespace {

constexpr float kDensity = 1;  // picture pixels per canvas unit: one to one at 720 lines
const Color kMarkerColor = Color::rgb(0xff7a1a);
constexpr float kChainReach = 0.6f;  // of the start radius: where a chained stroke completes
constexpr float T = LetterLayout::kThickness;
constexpr float kArrow = LetterSizes::kArrow;

float degrees(float rad) { return rad * kRadToDeg; }
// Brings an angle into one turn: -90 becomes 270 and 450 becomes 90.
float wrap360(float a) { return a - 360.f * std::floor(a / 360.f); }
Vec2 unit(Vec2 v) {
  float l = v.length();
  // A zero vector falls back to pointing right, which avoids dividing by zero.
  return l > 0 ? v * (1 / l) : Vec2{1, 0};
}

// The finite check comes first because one NaN or infinite coordinate would spread into the
// letter's box and centre. Lines and curves also need two points and more than 1 font unit of
// total length; a dot needs just its point.
bool usable(const StrokeData& s) {
  for (Vec2 p : s.points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  if (!std::isfinite(s.centre.x) || !std::isfinite(s.centre.y)) return false;
  if (s.kind == StrokeKind::Dot) return !s.points.empty();
  if (s.points.size() < 2) return false;
  float len = 0;
  for (std::size_t i = 1; i < s.points.size(); ++i) len += (s.points[i] - s.points[i - 1]).length();
  return len > 1;
}

struct Box {
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  void add(Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
};

Box fontBox(const LetterData& table) {
  Box b;
  for (const auto& f : table.figures)
    for (const auto& s : f.strokes)
      for (Vec2 p : s.points) b.add(p);
  if (b.hi.x < b.lo.x) b = {{0, 0}, {0, 0}};  // nothing to draw: a small box at the origin
  // Points lie on the centre line, so half the stroke's thickness is added on every side.
  // Thickness is in canvas units, hence the division by the scale.
  float pad = LetterLayout::kThickness / LetterLayout::kScale * 0.5f;
  b.lo = b.lo - Vec2{pad, pad};
  b.hi = b.hi + Vec2{pad, pad};
  return b;
}

Vec2 centreOfStrokes(const LetterData& table) {
  Box b = fontBox(table);
  return (b.lo + b.hi) * 0.5f;
}

std::shared_ptr<const Picture> arrowPicture(Vec2 dir) {
  float s = kArrow * 0.32f;
  Vec2 n{-dir.y, dir.x};
  // A chevron: two tails behind the middle, one on either side along the normal, meeting at a tip
  // ahead of it. The direction must have length 1 or the arrow's size changes.
  std::vector<Vec2> pts{dir * (-s * 0.6f) + n * s, dir * (s * 0.6f), dir * (-s * 0.6f) - n * s};
  return strokePicture(pts, kArrow * 0.22f, {kArrow, kArrow}, kDensity, kMarkerColor);
}

// Walks the pieces until the wanted length falls inside one. With pieces of 10 and 30 and a share
// of 0.5, 20 is wanted, 10 remain after the first, and the second gives the direction. Needs at
// least two points; the last piece catches rounding at the end.
Vec2 tangentAt(const std::vector<Vec2>& pts, float share) {
  float total = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) total += (pts[i] - pts[i - 1]).length();
  float want = share * total;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    float len = (pts[i] - pts[i - 1]).length();
    if (want <= len) return unit(pts[i] - pts[i - 1]);
    want -= len;
  }
  return unit(pts.back() - pts[pts.size() - 2]);
}

void planLine(StrokePlan& p, Vec2 a, Vec2 b) {
  p.method = FillMethod::Linear;
  p.position = (a + b) * 0.5f;
  Vec2 u = unit(b - a);
  float len = (b - a).length();
  p.guide = {a - p.position, b - p.position};
  // An exact diagonal counts as horizontal, and the image fill below settles the tie the same way,
  // so the two agree.
  p.type = std::fabs(u.y) > std::fabs(u.x) ? ShapeType::Vertical : ShapeType::Horizontal;
  // The stroke object is not turned (the screen draws rectangles upright), so `offset` alone
  // gives the direction; `flip` starts it from the far end.
  Vec2 d = u;
  if (p.type == ShapeType::Horizontal) {
    p.flip = u.x < 0;
    if (p.flip) d = u * -1;
    // Flipping has already pointed d to the right, so a level line gives -90 whether it is written
    // rightwards or leftwards. The vertical branch likewise gives -90 for an upright line.
    p.offset = -degrees(std::atan2(d.x, d.y));
    p.rectSize = {len, T};
  } else {
    p.flip = u.y < 0;
    if (p.flip) d = u * -1;
    p.offset = -degrees(std::atan2(d.y, d.x));
    p.rectSize = {T, len};
  }
  // The picture needs the line's bounding box plus a thickness, unlike rectSize, which holds the
  // true length along the main axis.
  p.fillSize = {std::fabs(b.x - a.x) + T, std::fabs(b.y - a.y) + T};
  if (std::fabs(u.x) >= std::fabs(u.y)) {
    p.imageFill = kt::FillMethod::Horizontal;
    p.origin = u.x >= 0 ? 0 : 1;  // left, right
  } else {
    p.imageFill = kt::FillMethod::Vertical;
    p.origin = u.y >= 0 ? 0 : 1;  // bottom, top
  }
  p.completeOffset = LetterLayout::kForgiveness;
  p.arrowAt = {0, 0};
}

void planCurve(StrokePlan& p, const std::vector<Vec2>& pts, Vec2 centre) {
  p.method = FillMethod::Radial;
  p.position = centre;
  float reach = 0, sweep = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    Vec2 r = pts[i] - centre;
    p.guide.push_back(r);
    reach = std::max({reach, std::fabs(r.x), std::fabs(r.y)});
    if (i > 0) {
      Vec2 q = pts[i - 1] - centre;
      // Cross and dot product give the signed turn between neighbouring points, between -180 and
      // 180 degrees. Summing these small turns lets the sweep pass a half or full turn without
      // wrapping, as long as neighbours lie less than half a turn apart.
      float step = std::atan2(q.x * r.y - q.y * r.x, q.x * r.x + q.y * r.y);
      sweep += degrees(step);
    }
  }
  // Square, so the fill's turn on screen is the finger's turn around the centre.
  float side = 2 * reach + T + 4;
  p.rectSize = p.fillSize = {side, side};
  p.imageFill = kt::FillMethod::Radial360;
  p.clockwise = sweep < 0;
  float start = degrees(std::atan2(p.guide[0].y, p.guide[0].x));
  // The origin just behind the start in the fill's direction: bottom, right, top, left.
  static constexpr float kOrigins[4] = {-90, 0, 90, 180};
  float best = 1e9f;
  // Picks the origin with the shortest way to the start in the fill's direction. From 45 degrees
  // counter-clockwise that is right, 45 behind; clockwise it is top, also 45. The result becomes
  // startAngle, the part of the fill already passed when tracing begins.
  for (int o = 0; o < 4; ++o) {
    float a = p.clockwise ? wrap360(kOrigins[o] - start) : wrap360(start - kOrigins[o]);
    if (a < best) {
      best = a;
      p.origin = o;
    }
  }
  p.startAngle = best;
  float end = best + std::fabs(sweep);
  // The share is of a whole turn from the origin, not of the stroke, so the start angle is counted
  // in. A start angle of 45 with a sweep of 180 ends at 225 degrees, or 0.625.
  p.completeOffset = (best + LetterLayout::kForgiveness * std::fabs(sweep)) / 360.f;
  // Near a full turn the angle wraps; the fill then opens a quarter at a time.
  p.quarterRestriction = best < 30 || end > 330;
  p.arrowAt = {};
}

// A stroke whose end is the next stroke's start completes only once the finger is within the
// next start point's reach, so the finger can go on into it without lifting.
void completeNearTheNextStart(StrokePlan& p, float reach) {
  float total = 0;
  for (std::size_t i = 1; i < p.guide.size(); ++i) total += (p.guide[i] - p.guide[i - 1]).length();
  if (total <= reach) return;
  if (p.method == FillMethod::Linear) {
    p.completeOffset = std::max(p.completeOffset, 1 - reach / total);
    return;
  }
  if (p.method != FillMethod::Radial) return;
  float want = total - reach, walked = 0, turned = 0;
  for (std::size_t i = 1; i < p.guide.size() && walked < want; ++i) {
    Vec2 q = p.guide[i - 1], r = p.guide[i];
    float len = (r - q).length();
    if (walked + len > want) r = q + (r - q) * ((want - walked) / len);  // stop within this piece
    walked += len;
    // Adding absolute turns is right only for a curve that goes one way around its centre; a
    // reversal would count as progress.
    turned += std::fabs(degrees(std::atan2(q.x * r.y - q.y * r.x, q.x * r.x + q.y * r.y)));
  }
  p.completeOffset = std::max(p.completeOffset, (p.startAngle + turned) / 360.f);
}

LetterPlan makePlan(const LetterData& table) {
  LetterPlan plan;
  LetterData clean = table;
  for (auto& f : clean.figures) {
    std::vector<StrokeData> kept;
    for (std::size_t i = 0; i < f.strokes.size(); ++i) {
      // The message counts strokes from 1 in the table as given, so the number still fits after
      // earlier strokes were dropped.
      if (usable(f.strokes[i])) kept.push_back(f.strokes[i]);
      else plan.problems.push_back("letter " + std::string(1, table.letter) + ": stroke " + std::to_string(i + 1) + " of " + f.name +
                                   " has too few or unusable points and is left out");
    }
    f.strokes = std::move(kept);
  }
  std::erase_if(clean.figures, [](const FigureData& f) { return f.strokes.empty(); });
  if (clean.figures.empty()) {
    plan.problems.push_back("letter " + std::string(1, table.letter) + " has no strokes to trace");
    clean.figures.push_back({"Shape", {}});
  }
  Box b = fontBox(clean);
  plan.size = (b.hi - b.lo) * LetterLayout::kScale;
  Vec2 c = centreOfStrokes(clean);
  auto local = [&](Vec2 p) { return (p - c) * LetterLayout::kScale; };
  for (const auto& f : clean.figures) {
    FigurePlan fp;
    fp.name = f.name;
    for (const auto& s : f.strokes) {
      StrokePlan p;
      p.kind = s.kind;
      std::vector<Vec2> pts;
      for (Vec2 q : s.points) pts.push_back(local(q));
      if (s.kind == StrokeKind::Line) {
        // A line runs from its first to its last point; points between them do not shape it.
        planLine(p, pts.front(), pts.back());
      } else if (s.kind == StrokeKind::Curve) {
        planCurve(p, pts, local(s.centre));
      } else {
        p.method = FillMethod::Point;
        p.position = pts.front();
        p.guide = {{0, 0}};
        p.rectSize = p.fillSize = {LetterSizes::kDot, LetterSizes::kDot};
        p.completeOffset = 0;  // a touched dot is done
      }
      if (s.kind != StrokeKind::Dot) {
        p.picture = strokePicture(p.guide, T, p.fillSize, kDensity);
        StrokeGuide g;
        g.points = p.guide;
        p.arrowAt = g.at(0.5f);
        p.arrow = arrowPicture(tangentAt(p.guide, 0.5f));
      }
      fp.strokes.push_back(std::move(p));
    }
    for (std::size_t k = 0; k + 1 < fp.strokes.size(); ++k) {
      StrokePlan& cur = fp.strokes[k];
      const StrokePlan& next = fp.strokes[k + 1];
      // Guides are relative to their own stroke, so the positions are added before the two ends
      // can be compared. Only neighbours within one figure are chained.
      Vec2 end = cur.position + cur.guide.back(), nextStart = next.position + next.guide.front();
      if ((end - nextStart).length() < LetterLayout::kStartRadius)
        completeNearTheNextStart(cur, kChainReach * LetterLayout::kStartRadius);
    }
    plan.figures.push_back(std::move(fp));
  }
  plan.badge = badgePicture(LetterSizes::kBadge, kDensity, kMarkerColor);
  return plan;
}

}  // namespace

LetterPlan planLetter(const LetterData& table) { return makePlan(table); }
Vec2 fontCentre(const LetterData& table) { return centreOfStrokes(table); }

}  // namespace kt::letters

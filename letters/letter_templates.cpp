#include "letters/letter_templates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "letters/area.h"
#include "letters/compound_shape.h"
#include "letters/path.h"
#include "letters/shape.h"
#include "letters/stroke_picture.h"
#include "letters/tracing_animation.h"
#include "letters/ui_place.h"
#include "platform/core/components.h"
#include "platform/core/scene.h"
#include "platform/core/renderables.h"
#include "platform/world/colliders2d.h"

namespace kt::letters {
namespace {

// Looks, grouped here.
constexpr float kDensity = 1;  // picture pixels per canvas unit: one to one at 720 lines
const Color kTrackColor = Color::rgb(0xdde6f2);
const Color kFillColor{0.78039217f, 1, 0, 1};
const Color kMarkerColor = Color::rgb(0xff7a1a);
constexpr float kBadge = 0.7f * LetterLayout::kThickness;
constexpr float kArrow = 0.55f * LetterLayout::kThickness;
constexpr float kDotSize = 1.15f * LetterLayout::kThickness;
constexpr float kHandSize = 96;
constexpr int kStartOrder = 5;
constexpr float kChainReach = 0.6f;  // of the start radius: where a chained stroke completes
constexpr int kThreeStarsSeconds = 10, kTwoStarsSeconds = 20;

constexpr float T = LetterLayout::kThickness;

float degrees(float rad) { return rad * kRadToDeg; }
float wrap360(float a) { return a - 360.f * std::floor(a / 360.f); }
Vec2 unit(Vec2 v) {
  float l = v.length();
  return l > 0 ? v * (1 / l) : Vec2{1, 0};
}

// One stroke worked out in canvas units around its own object.
struct StrokePlan {
  StrokeKind kind = StrokeKind::Line;
  Vec2 position;            // of the stroke object, letter-local
  Vec2 rectSize;            // the stroke object's rectangle (its length for linear strokes)
  Vec2 fillSize;            // the fill image's rectangle, centred on the stroke object
  std::vector<Vec2> guide;  // centre line, stroke-local
  kt::FillMethod imageFill = kt::FillMethod::Radial360;
  int origin = 0;
  bool clockwise = true;
  FillMethod method = FillMethod::Linear;
  ShapeType type = ShapeType::Horizontal;
  float offset = 0, completeOffset = 0.8f;
  float startAngle = 0;  // radial: the fill's angle at the start, degrees from its origin
  bool flip = false, quarterRestriction = false;
  std::shared_ptr<const Picture> picture, arrow;
  Vec2 arrowAt;
};

struct FigurePlan {
  std::string name;
  std::vector<StrokePlan> strokes;
};

struct LetterPlan {
  Vec2 size;
  std::vector<FigurePlan> figures;
  std::shared_ptr<const Picture> badge;
};

struct Box {
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  void add(Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
};

Box fontBox(const LetterSpec& spec) {
  Box b;
  for (const auto& f : spec.figures)
    for (const auto& s : f.strokes)
      for (Vec2 p : s.points) b.add(p);
  float pad = LetterLayout::kThickness / LetterLayout::kScale * 0.5f;
  b.lo = b.lo - Vec2{pad, pad};
  b.hi = b.hi + Vec2{pad, pad};
  return b;
}

Vec2 fontCentre(const LetterSpec& spec) {
  Box b = fontBox(spec);
  return (b.lo + b.hi) * 0.5f;
}

std::shared_ptr<const Picture> arrowPicture(Vec2 dir) {
  float s = kArrow * 0.32f;
  Vec2 n{-dir.y, dir.x};
  std::vector<Vec2> pts{dir * (-s * 0.6f) + n * s, dir * (s * 0.6f), dir * (-s * 0.6f) - n * s};
  return strokePicture(pts, kArrow * 0.22f, {kArrow, kArrow}, kDensity, kMarkerColor);
}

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
  p.type = std::fabs(u.y) > std::fabs(u.x) ? ShapeType::Vertical : ShapeType::Horizontal;
  // The stroke object is not turned (the screen draws rectangles upright), so `offset` alone
  // gives the direction; `flip` starts it from the far end.
  Vec2 d = u;
  if (p.type == ShapeType::Horizontal) {
    p.flip = u.x < 0;
    if (p.flip) d = u * -1;
    p.offset = -degrees(std::atan2(d.x, d.y));
    p.rectSize = {len, T};
  } else {
    p.flip = u.y < 0;
    if (p.flip) d = u * -1;
    p.offset = -degrees(std::atan2(d.y, d.x));
    p.rectSize = {T, len};
  }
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
  for (int o = 0; o < 4; ++o) {
    float a = p.clockwise ? wrap360(kOrigins[o] - start) : wrap360(start - kOrigins[o]);
    if (a < best) {
      best = a;
      p.origin = o;
    }
  }
  p.startAngle = best;
  float end = best + std::fabs(sweep);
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
    turned += std::fabs(degrees(std::atan2(q.x * r.y - q.y * r.x, q.x * r.x + q.y * r.y)));
  }
  p.completeOffset = std::max(p.completeOffset, (p.startAngle + turned) / 360.f);
}

LetterPlan planLetter(const LetterSpec& spec) {
  LetterPlan plan;
  Box b = fontBox(spec);
  plan.size = (b.hi - b.lo) * LetterLayout::kScale;
  Vec2 c = fontCentre(spec);
  auto local = [&](Vec2 p) { return (p - c) * LetterLayout::kScale; };
  for (const auto& f : spec.figures) {
    FigurePlan fp;
    fp.name = f.name;
    for (const auto& s : f.strokes) {
      StrokePlan p;
      p.kind = s.kind;
      std::vector<Vec2> pts;
      for (Vec2 q : s.points) pts.push_back(local(q));
      if (s.kind == StrokeKind::Line) {
        planLine(p, pts.front(), pts.back());
      } else if (s.kind == StrokeKind::Curve) {
        planCurve(p, pts, local(s.centre));
      } else {
        p.method = FillMethod::Point;
        p.position = pts.front();
        p.guide = {{0, 0}};
        p.rectSize = p.fillSize = {kDotSize, kDotSize};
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
      Vec2 end = cur.position + cur.guide.back(), nextStart = next.position + next.guide.front();
      if ((end - nextStart).length() < LetterLayout::kStartRadius)
        completeNearTheNextStart(cur, kChainReach * LetterLayout::kStartRadius);
    }
    plan.figures.push_back(std::move(fp));
  }
  plan.badge = badgePicture(kBadge, kDensity, kMarkerColor);
  return plan;
}

GameObject& uiObject(Scene& scene, GameObject& parent, std::string name, Vec2 local, Vec2 size, std::string tag = "Untagged") {
  GameObject& o = scene.create(std::move(name), &parent);
  o.tag = std::move(tag);
  addUiRect(o, local, size);
  return o;
}

Image& addImage(GameObject& o, std::shared_ptr<const Picture> pic, Color color) {
  auto& img = o.add<Image>();
  img.sprite.picture = std::move(pic);
  img.color = color;
  img.raycastTarget = false;
  return img;
}

GameObject& marker(Scene& scene, GameObject& numbers, std::string name, Vec2 at, float size,
                   std::shared_ptr<const Picture> pic) {
  GameObject& m = uiObject(scene, numbers, std::move(name), at, {size, size}, "Number");
  addImage(m, std::move(pic), {1, 1, 1, 1});
  m.add<Animator>().controller = "NumberMarker";
  m.add<MarkerPulse>();
  return m;
}

Path& buildStroke(Scene& scene, GameObject& figure, GameObject& tracks, const StrokePlan& p, int number,
                  const LetterPlan& plan) {
  GameObject& s = uiObject(scene, figure, "Path" + std::to_string(number), p.position, p.rectSize);
  auto& path = s.add<Path>();
  path.fillMethod = p.method;
  path.type = p.type;
  path.offset = p.offset;
  path.flip = p.flip;
  path.completeOffset = p.completeOffset;
  path.quarterRestriction = p.quarterRestriction;
  path.radialAngleOffset = 0;
  s.add<StrokeGuide>().points = p.guide;

  // The track: the untraced stroke, under every stroke's fill.
  GameObject& track = uiObject(scene, tracks, "Track" + std::to_string(number), p.position, p.fillSize);
  Image& ti = addImage(track, p.picture, kTrackColor);
  GameObject& fill = uiObject(scene, s, "Fill", {0, 0}, p.fillSize, "Fill");
  Image& fi = addImage(fill, p.picture, kFillColor);
  if (p.kind == StrokeKind::Dot) ti.cornerRadius = fi.cornerRadius = kDotSize * 0.5f;
  fi.type = ImageType::Filled;
  fi.fillMethod = p.imageFill;
  fi.fillOrigin = p.origin;
  fi.fillClockwise = p.clockwise;
  fi.fillAmount = 0;

  GameObject& start = uiObject(scene, s, "Start", p.guide.front(), {2 * LetterLayout::kStartRadius, 2 * LetterLayout::kStartRadius}, "Start");
  auto& col = start.add<CircleCollider2D>();
  col.radius = LetterLayout::kStartRadius;
  col.sortingOrder = kStartOrder;

  GameObject& numbers = uiObject(scene, s, "Numbers", {0, 0}, p.rectSize);
  GameObject& badge = marker(scene, numbers, "Number", p.guide.front(), kBadge, plan.badge);
  GameObject& label = uiObject(scene, badge, "Label", {0, 0}, {kBadge, kBadge});
  auto& text = label.add<Text>();
  text.text = std::to_string(number);
  text.fontSize = kBadge * 0.72f;
  text.bold = true;
  text.color = {1, 1, 1, 1};
  path.firstNumber = Handle<GameObject>(&badge);
  if (p.arrow) path.secondNumber = Handle<GameObject>(&marker(scene, numbers, "Arrow", p.arrowAt, kArrow, p.arrow));
  return path;
}

Shape& buildFigure(Scene& scene, GameObject& obj, GameObject& tracks, const FigurePlan& f, int& number,
                   const LetterPlan& plan) {
  auto& shape = obj.add<Shape>();
  shape.enablePriorityOrder = true;
  shape.threeStarsTimePeriod = kThreeStarsSeconds;
  shape.twoStarsTimePeriod = kTwoStarsSeconds;
  obj.add<Animator>().controller = "LetterTracing";
  auto& motion = obj.add<TracingAnimation>();
  for (const auto& s : f.strokes) shape.paths.emplace_back(&buildStroke(scene, obj, tracks, s, ++number, plan));
  GameObject& hand = uiObject(scene, obj, "Hand", {0, 0}, {kHandSize, kHandSize});
  auto& img = hand.add<Image>();
  img.sprite.emoji = "\xF0\x9F\x91\x86";  // a hand pointing up
  img.raycastTarget = false;
  hand.setActive(false);
  motion.hand = Handle<GameObject>(&hand);
  return shape;
}

void buildLetter(GameObject& root, const LetterSpec& spec, const LetterPlan& plan) {
  Scene& scene = root.scene();
  addUiRect(root, {root.transform().localPosition.x, root.transform().localPosition.y}, plan.size);
  GameObject& tracks = uiObject(scene, root, "Tracks", {0, 0}, plan.size);
  GameObject& body = uiObject(scene, root, "Body", {0, 0}, plan.size, "Collider");
  body.add<BoxCollider2D>().size = plan.size;
  int number = 0;
  if (plan.figures.size() == 1) {
    buildFigure(scene, root, tracks, plan.figures[0], number, plan);
    return;
  }
  auto& compound = root.add<CompoundShape>();
  for (const auto& f : plan.figures) {
    GameObject& obj = uiObject(scene, root, std::string(1, spec.letter) + "-" + f.name, {0, 0}, plan.size);
    compound.shapes.emplace_back(&buildFigure(scene, obj, tracks, f, number, plan));
  }
}

std::vector<TemplateRef> templatesOf(const std::vector<LetterSpec>& specs) {
  std::vector<TemplateRef> out;
  for (const auto& s : specs) out.push_back(letterTemplate(s));
  return out;
}

}  // namespace

TemplateRef letterTemplate(const LetterSpec& spec) {
  Template t;
  t.name = std::string(1, spec.letter) + "-Shape";
  // The pictures are made on the first spawn and shared by every later copy.
  auto plan = std::make_shared<std::shared_ptr<const LetterPlan>>();
  t.build = [spec, plan](GameObject& root) {
    if (!*plan) *plan = std::make_shared<const LetterPlan>(planLetter(spec));
    buildLetter(root, spec, **plan);
  };
  return makeTemplate(std::move(t));
}

std::vector<TemplateRef> capitalLetterTemplates() { return templatesOf(capitalLetters()); }
std::vector<TemplateRef> smallLetterTemplates() { return templatesOf(smallLetters()); }

Vec2 letterOrigin(const LetterSpec& spec) { return (Vec2{0, 0} - fontCentre(spec)) * LetterLayout::kScale; }

TemplateRef backdropTemplate() {
  Template t;
  t.name = "Backdrop";
  t.build = [](GameObject& root) {
    auto& rt = root.add<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    auto& img = root.add<Image>();
    img.color = Color::rgb(0xfff6d8);
    img.raycastTarget = false;
    root.add<Animator>().controller = "Backdrop";
    root.add<Area>();
    root.add<BackdropMotion>();
    GameObject& cheer = root.scene().create("Cheer", &root);
    auto& crt = cheer.add<RectTransform>();
    crt.anchorMin = crt.anchorMax = {0.5f, 0.f};
    crt.sizeDelta = {10, 10};
    cheer.add<ParticleEffect>().preset = ParticlePresetKind::Confetti;
  };
  return makeTemplate(std::move(t));
}

}  // namespace kt::letters

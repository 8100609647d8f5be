/*
 * Builds a traceable letter as scene objects from its plan. A template plans its letter on the
 * first spawn, and each spawn then lays out the tracks, a body collider and the figures with their
 * strokes. A stroke is an object with a path, its guide, an empty fill, a start collider and
 * numbered markers. A letter with one figure carries the shape on its root, while one with several
 * gets a compound shape over child objects. The backdrop's template is here as well.
 */
#include "letters/letter_templates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "letters/area.h"
#include "letters/compound_shape.h"
#include "letters/letter_plan.h"
#include "letters/path.h"
#include "letters/shape.h"
#include "letters/tracing_animation.h"
#include "letters/ui_place.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/renderables.h"
#include "platform/world/colliders2d.h"

namespace kt::letters {
namespace {

// Looks, grouped here.
const Color kTrackColor = Color::rgb(0xdde6f2);
const Color kFillColor{0.78039217f, 1, 0, 1};
constexpr float kBadge = LetterSizes::kBadge, kArrow = LetterSizes::kArrow, kDotSize = LetterSizes::kDot;
constexpr float kHandSize = 96;
constexpr int kStartOrder = 5;
constexpr int kThreeStarsSeconds = 10, kTwoStarsSeconds = 20;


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

// Copies one stroke plan onto objects. The track goes under the shared tracks parent, the rest
// under the stroke, and both use the same position and fill size so that the fill covers the track
// exactly.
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
  // A dot has no picture in its plan, so its plain square is rounded into a circle by a radius of
  // half its size.
  if (p.kind == StrokeKind::Dot) ti.cornerRadius = fi.cornerRadius = kDotSize * 0.5f;
  fi.type = ImageType::Filled;
  fi.fillMethod = p.imageFill;
  fi.fillOrigin = p.origin;
  fi.fillClockwise = p.clockwise;
  // Zero leaves just the track showing until the stroke is traced.
  fi.fillAmount = 0;

  // The rectangle is as wide as the collider's diameter and sits on the guide's first point, where
  // writing begins.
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
  // Dots have no arrow, so their second marker stays unset, and code using it must allow for that.
  if (p.arrow) path.secondNumber = Handle<GameObject>(&marker(scene, numbers, "Arrow", p.arrowAt, kArrow, p.arrow));
  return path;
}

// The number is passed by reference and runs on through the letter: figures of two and one strokes
// are labelled 1, 2 and 3. Paths join the shape in the plan's stroke order.
Shape& buildFigure(Scene& scene, GameObject& obj, GameObject& tracks, const FigurePlan& f, int& number,
                   const LetterPlan& plan) {
  auto& shape = obj.add<Shape>();
  shape.enablePriorityOrder = true;
  shape.threeStarsTimePeriod = kThreeStarsSeconds;
  shape.twoStarsTimePeriod = kTwoStarsSeconds;
  obj.add<Animator>().controller = "LetterTracing";
  auto& motion = obj.add<TracingAnimation>();
  for (const auto& s : f.strokes) shape.paths.emplace_back(&buildStroke(scene, obj, tracks, s, ++number, plan));
  // Made after the strokes, so it follows them among the figure's children, and it stays hidden
  // until something activates it.
  GameObject& hand = uiObject(scene, obj, "Hand", {0, 0}, {kHandSize, kHandSize});
  auto& img = hand.add<Image>();
  img.sprite.emoji = "\xF0\x9F\x91\x86";  // a hand pointing up
  img.raycastTarget = false;
  hand.setActive(false);
  motion.hand = Handle<GameObject>(&hand);
  return shape;
}

void buildLetter(GameObject& root, const LetterData& table, const LetterPlan& plan) {
  Scene& scene = root.scene();
  // The plan is shared but this runs for every copy, so a faulty table is reported at each spawn.
  for (const auto& problem : plan.problems) scene.engine().log().error(problem);
  // Keeps the local position the root already has and sets just its size.
  addUiRect(root, {root.transform().localPosition.x, root.transform().localPosition.y}, plan.size);
  // The tracks come before the figures and are shared by them, so a later figure's track cannot
  // end up over an earlier figure's fill.
  GameObject& tracks = uiObject(scene, root, "Tracks", {0, 0}, plan.size);
  GameObject& body = uiObject(scene, root, "Body", {0, 0}, plan.size, "Collider");
  body.add<BoxCollider2D>().size = plan.size;
  int number = 0;
  // The count is taken after unusable figures were dropped, so a table with two figures may still
  // be built as a plain shape. Code that looks for a shape on the root must handle both layouts.
  if (plan.figures.size() == 1) {
    buildFigure(scene, root, tracks, plan.figures[0], number, plan);
    return;
  }
  auto& compound = root.add<CompoundShape>();
  for (const auto& f : plan.figures) {
    GameObject& obj = uiObject(scene, root, std::string(1, table.letter) + "-" + f.name, {0, 0}, plan.size);
    compound.shapes.emplace_back(&buildFigure(scene, obj, tracks, f, number, plan));
  }
}

std::vector<TemplateRef> templatesOf(const std::vector<LetterData>& tables) {
  std::vector<TemplateRef> out;
  for (const auto& s : tables) out.push_back(letterTemplate(s));
  return out;
}

}  // namespace

TemplateRef letterTemplate(const LetterData& table) {
  Template t;
  t.name = std::string(1, table.letter) + "-Shape";
  // The pictures are made on the first spawn and shared by every later copy.
  auto plan = std::make_shared<std::shared_ptr<const LetterPlan>>();
  t.build = [table, plan](GameObject& root) {
    if (!*plan) *plan = std::make_shared<const LetterPlan>(planLetter(table));
    buildLetter(root, table, **plan);
  };
  return makeTemplate(std::move(t));
}

std::vector<TemplateRef> capitalLetterTemplates() { return templatesOf(capitalLetters()); }
std::vector<TemplateRef> smallLetterTemplates() { return templatesOf(smallLetters()); }

// Gives the place of the pen's origin as seen from the letter's centre, in canvas units: a centre
// at (300, 350) gives (-300, -350) times the scale.
Vec2 letterOrigin(const LetterData& table) { return (Vec2{0, 0} - fontCentre(table)) * LetterLayout::kScale; }

TemplateRef backdropTemplate() {
  Template t;
  t.name = "Backdrop";
  t.build = [](GameObject& root) {
    auto& rt = root.add<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the backdrop over its whole parent.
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
    // Both anchors meet at the middle of the lower edge, so the confetti stays there at any screen
    // size.
    crt.anchorMin = crt.anchorMax = {0.5f, 0.f};
    crt.sizeDelta = {10, 10};
    cheer.add<ParticleEffect>().preset = ParticlePresetKind::Confetti;
  };
  return makeTemplate(std::move(t));
}

}  // namespace kt::letters

/*
 * Assembles children, a toy car and clouds from rounded panels placed under a group of fixed size.
 * The builders also add the behaviour that goes with each figure and give the child and the car
 * handles to their parts, so parents and anchors matter to the motion as well as the look. The
 * child and the car call makeTouchable after adding their other parts, because the cover must be
 * the last child.
 */
#include "shell/figures.h"

#include "platform/core/components.h"
#include "platform/core/scene.h"
#include "shell/child_figure.h"
#include "shell/idle_motion.h"
#include "shell/tap_answer.h"
#include "shell/toy_car.h"
#include "shell/wobble.h"

namespace kt {

using namespace ui;

namespace {
constexpr Vec2 kChildSize{150, 330};
constexpr Vec2 kCarSize{220, 130};
constexpr Color kTrousers = Color::rgb(0x3a6ea5);
constexpr Color kShoes = Color::rgb(0x35405a);
constexpr Color kCheeks = Color::rgb(0xff8fa3, 0.6f);
constexpr Color kMouth = Color::rgb(0xc0392b);
constexpr Color kTyre = Color::rgb(0x2f3542);
constexpr Color kHub = Color::rgb(0xdfe4ea);
constexpr Color kWindowGlass = Color::rgb(0xd6f0ff);

// A negative `radius` means half the shorter side, so a 46 by 24 shoe gets 12 and round ends.
// Touches are off, leaving them to the cover.
GameObject& shape(Scene& s, GameObject& parent, const std::string& name, Anchor a, Vec2 offset, Vec2 size, Color c,
                  float radius = -1) {
  return panel(s, parent, {.name = name, .anchor = a, .offset = offset, .size = size, .color = c,
                           .radius = radius < 0 ? std::min(size.x, size.y) * 0.5f : radius, .touch = false});
}
}  // namespace

GameObject& makeTouchable(Scene& s, GameObject& figure, const std::string& clip) {
  auto& hit = panel(s, figure, {.name = "Hit", .color = Color::rgb(0xffffff, 0)});
  auto& wobble = figure.add<Wobble>();
  if (!clip.empty()) figure.add<AudioSource>().clip = {clip};
  // The callback holds a reference to the wobble on `figure`, so that component must not be
  // removed while the cover can still be tapped.
  hit.add<TapAnswer>().onTap = [&wobble] { wobble.Play(); };
  return hit;
}

// Vertical offsets grow downwards, so negative ones raise a part from the bottom edge. Of the 330
// units, the legs take 14 to 104, the body 84 to 214 and the head 182 to 306, overlapping at the
// joints. `lookAt` and `says` stay empty for the caller to fill.
ChildFigure& buildChild(Scene& s, GameObject& parent, const ChildSetup& setup) {
  auto& root = group(s, parent, {.name = setup.name, .anchor = setup.anchor, .offset = setup.offset, .size = kChildSize});
  auto& child = root.add<ChildFigure>();
  child.phase = setup.phase;
  for (float x : {-22.f, 22.f}) {
    shape(s, root, x < 0 ? "LeftLeg" : "RightLeg", Anchor::Bottom, {x, -14}, {30, 90}, kTrousers, 12);
    // The factor moves 22 to 25.3, which leaves 4.6 units between the two 46-wide shoes; at 22
    // they would overlap by 2.
    shape(s, root, x < 0 ? "LeftShoe" : "RightShoe", Anchor::Bottom, {x * 1.15f, 0}, {46, 24}, kShoes);
  }
  for (float x : {-62.f, 62.f}) {
    auto& arm = shape(s, root, x < 0 ? "LeftArm" : "RightArm", Anchor::Bottom, {x, -92}, {30, 108}, setup.shirt, 15);
    shape(s, arm, "Hand", Anchor::Bottom, {0, 10}, {34, 34}, setup.skin);
  }
  shape(s, root, "Body", Anchor::Bottom, {0, -84}, {112, 130}, setup.shirt, 44);
  if (setup.pigtails)
    for (float x : {-66.f, 66.f}) shape(s, root, x < 0 ? "LeftPigtail" : "RightPigtail", Anchor::Top, {x, 70}, {46, 46}, setup.hair);
  auto& head = shape(s, root, "Head", Anchor::Top, {0, 24}, {124, 124}, setup.skin);
  shape(s, head, "Hair", Anchor::Top, {0, -10}, {setup.pigtails ? 136.f : 128.f, 58}, setup.hair, 29);
  for (int i = 0; i < 2; ++i) {
    float x = i == 0 ? -24.f : 24.f;
    auto& eye = shape(s, head, i == 0 ? "LeftEye" : "RightEye", Anchor::Center, {x, 4}, {30, 34}, palette::kWhite);
    child.eyes[i] = &eye;
    // ChildFigure::update sets the pupil's position to the gaze itself, so it must be anchored at
    // the eye's centre. Half its width plus 6 units of travel is 14, inside the eye's half width
    // of 15.
    child.pupils[i] = &shape(s, eye, "Pupil", Anchor::Center, {}, {16, 16}, palette::kInk);
    shape(s, head, i == 0 ? "LeftCheek" : "RightCheek", Anchor::Center, {x * 1.7f, 30}, {20, 12}, kCheeks);
  }
  child.mouth = &shape(s, head, "Mouth", Anchor::Center, {0, 36}, {30, 10}, kMouth, 5);
  makeTouchable(s, root, "pop");
  return child;
}

ToyCar& buildToyCar(Scene& s, GameObject& parent, const CarSetup& setup) {
  auto& root = group(s, parent, {.name = setup.name, .anchor = setup.anchor, .offset = setup.offset, .size = kCarSize});
  auto& car = root.add<ToyCar>();
  auto& body = group(s, root, {.name = "Body", .anchor = Anchor::Bottom, .offset = {0, -24}, .size = {220, 110}});
  shape(s, body, "Cabin", Anchor::Top, {-14, 0}, {128, 70}, setup.paint, 26);
  for (float x : {-50.f, 22.f}) shape(s, body, x < 0 ? "BackWindow" : "FrontWindow", Anchor::Top, {x, 12}, {52, 40}, kWindowGlass, 10);
  shape(s, body, "Chassis", Anchor::Bottom, {0, 0}, {220, 62}, setup.paint, 28);
  shape(s, body, "Lamp", Anchor::BottomRight, {-6, -30}, {20, 16}, palette::kSun, 8);
  car.body = &body;
  // The wheels hang from the root, not from the body, so moving the body leaves them in place.
  for (float x : {-62.f, 62.f}) {
    auto& wheel = shape(s, root, x < 0 ? "BackWheel" : "FrontWheel", Anchor::Bottom, {x, 0}, {54, 54}, kTyre);
    auto& hub = shape(s, wheel, "Hub", Anchor::Center, {}, {30, 30}, kHub);
    car.bolts.emplace_back(&shape(s, hub, "Bolt", Anchor::Center, {ToyCar::kBoltRadius * 0.7f, 0}, {10, 10}, kTyre));
  }
  makeTouchable(s, root, "whoosh");
  return car;
}

GameObject& buildCloud(Scene& s, GameObject& parent, const std::string& name, Vec2 offset, float speed) {
  constexpr Color kPuff = Color::rgb(0xffffff, 0.85f);
  // Across the 220 units the puffs span 0 to 100, 50 to 170 and 120 to 220, so the middle one
  // overlaps each neighbour by 50.
  auto& cloud = group(s, parent, {.name = name, .anchor = Anchor::TopLeft, .offset = offset, .size = {220, 100}});
  shape(s, cloud, "Left", Anchor::BottomLeft, {0, 0}, {100, 64}, kPuff);
  shape(s, cloud, "Middle", Anchor::Bottom, {0, 0}, {120, 100}, kPuff);
  shape(s, cloud, "Right", Anchor::BottomRight, {0, 0}, {100, 70}, kPuff);
  auto& drift = cloud.add<IdleMotion>();
  drift.kind = IdleMotion::Kind::Drift;
  drift.amount = speed;
  return cloud;
}

}  // namespace kt

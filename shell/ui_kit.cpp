/*
 * Builds interface objects in layers: place() sets the rectangle, group() creates a named child
 * and places it, and panel(), text() and picture() each add one component to a group. button()
 * combines them, with a panel as its body and a picture, a label or both inside. Setups are only
 * read, and the returned references are to objects created in the given scene.
 */
#include "shell/ui_kit.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace kt::ui {

namespace {
Vec2 anchorPoint(Anchor a) {
  switch (a) {
    case Anchor::TopLeft: return {0, 0};
    case Anchor::Top: return {0.5f, 0};
    case Anchor::TopRight: return {1, 0};
    case Anchor::Left: return {0, 0.5f};
    case Anchor::Center: return {0.5f, 0.5f};
    case Anchor::Right: return {1, 0.5f};
    case Anchor::BottomLeft: return {0, 1};
    case Anchor::Bottom: return {0.5f, 1};
    case Anchor::BottomRight: return {1, 1};
    // place() deals with Stretch before it asks for a point, so this case only completes the
    // switch.
    case Anchor::Stretch: return {0.5f, 0.5f};
  }
  return {0.5f, 0.5f};
}
}  // namespace

GameObject& canvas(Scene& s, const std::string& name, int sortingOrder) {
  auto& c = s.create(name);
  c.add<Canvas>().sortingOrder = sortingOrder;
  return c;
}

// Reuses a RectTransform the object already has, so placing it again overwrites the old layout.
RectTransform& place(GameObject& obj, Anchor a, Vec2 offset, Vec2 size) {
  auto* rt = obj.get<RectTransform>();
  if (!rt) rt = &obj.add<RectTransform>();
  // What fills its parent spreads, with a backdrop or a dim, under a banner too; what it holds
  // keeps to the area the banner leaves free.
  rt->bleed = a == Anchor::Stretch;
  if (a == Anchor::Stretch) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;  // grows (or shrinks, when negative) the parent's rect
    return *rt;
  }
  // Offsets are added as given, with no change of sign: a child at Right needs a negative x to
  // move inwards, as the label in button() has.
  Vec2 p = anchorPoint(a);
  rt->anchorMin = rt->anchorMax = p;
  rt->pivot = p;  // offsets run inwards from the anchored edge or corner
  rt->anchoredPosition = offset;
  rt->sizeDelta = size;
  return *rt;
}

GameObject& group(Scene& s, GameObject& parent, const Place& setup) {
  auto& g = s.create(setup.name, &parent);
  place(g, setup.anchor, setup.offset, setup.size);
  return g;
}

GameObject& panel(Scene& s, GameObject& parent, const PanelSetup& setup) {
  auto& p = group(s, parent, {setup.name, setup.anchor, setup.offset, setup.size});
  auto& img = p.add<Image>();
  img.color = setup.color;
  img.cornerRadius = setup.radius;
  img.type = setup.radius > 0 ? ImageType::Sliced : ImageType::Simple;
  img.raycastTarget = setup.touch;
  // Comes after group(), because place() sets bleed from the anchor alone; this can turn it on for
  // another anchor but never off.
  if (setup.bleed) p.get<RectTransform>()->bleed = true;
  return p;
}

GameObject& text(Scene& s, GameObject& parent, const TextSetup& setup) {
  auto& t = group(s, parent, {setup.name, setup.anchor, setup.offset, setup.size});
  auto& tx = t.add<Text>();
  tx.text = setup.text;
  tx.fontSize = setup.fontSize;
  tx.color = setup.color;
  tx.outline = setup.outline;
  tx.bold = setup.bold;
  return t;
}

GameObject& picture(Scene& s, GameObject& parent, const PictureSetup& setup) {
  auto& p = group(s, parent, {setup.name, setup.anchor, setup.offset, setup.size});
  auto& img = p.add<Image>();
  img.sprite = {setup.picture, setup.picture, "", {}};
  img.color = palette::kWhite;
  // A picture takes no presses, so one that lies on a button leaves the touch to the button.
  img.raycastTarget = false;
  return p;
}

GameObject& button(Scene& s, GameObject& parent, const ButtonSetup& setup) {
  // Raises each side on its own: 40 by 180 becomes 64 by 180. Everything below uses this size, not
  // the one in the setup.
  Vec2 size{std::max(setup.size.x, kMinButtonHeight), std::max(setup.size.y, kMinButtonHeight)};
  auto& b = panel(s, parent, {.name = setup.name, .anchor = setup.anchor, .offset = setup.offset, .size = size,
                              .color = setup.color, .radius = std::min(size.x, size.y) * 0.3f});
  setup.onClick.applyTo(b.add<Button>());
  // At a height of 120 the 48 units are capped to 44; at 64 the label gets 25.6.
  float fontSize = setup.fontSize > 0 ? setup.fontSize : std::min(44.f, size.y * 0.4f);
  bool labelled = !setup.label.empty();
  if (!setup.picture.empty()) {
    // For a button of 240 by 120, pic is 72 and pad is 12. The picture then spans 18 to 90 and the
    // label 96 to 234, which leaves a gap of 6 between them and 6 at the right edge.
    float pic = size.y * 0.6f, pad = size.y * 0.1f;
    picture(s, b, {.name = "Picture", .picture = setup.picture, .anchor = labelled ? Anchor::Left : Anchor::Center,
                   .offset = {labelled ? pad * 1.5f : 0, 0}, .size = {pic, pic}});
    if (labelled)
      text(s, b, {.name = "Label", .text = setup.label, .anchor = Anchor::Right, .offset = {-pad * 0.5f, 0},
                  .size = {size.x - pic - pad * 2.5f, size.y}, .fontSize = fontSize, .color = palette::kWhite});
  } else if (labelled) {
    // Uses the default Stretch anchor, so the label fills the button less 8 units on the left and
    // on the right.
    text(s, b, {.name = "Label", .text = setup.label, .size = {-16, 0}, .fontSize = fontSize, .color = palette::kWhite});
  }
  return b;
}

}  // namespace kt::ui

/*
 * Creates and positions the objects that house ads are made of. band, label and emoji each create
 * a child of the given parent with one visible component and set no position or size. place and
 * stretch set the rectangle of an object, adding a RectTransform where there is none.
 */
#include "ads/house/house_ui.h"

#include "platform/core/scene.h"

namespace kt::house {

Vec2 anchorOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return {0.5f, 0};
    case AdPosition::Bottom: return {0.5f, 1};
    case AdPosition::TopLeft: return {0, 0};
    case AdPosition::TopRight: return {1, 0};
    case AdPosition::BottomLeft: return {0, 1};
    case AdPosition::BottomRight: return {1, 1};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 0};
}

RectTransform& place(GameObject& obj, Vec2 anchor, Vec2 offset, Vec2 size) {
  auto* rt = obj.get<RectTransform>();
  if (!rt) rt = &obj.add<RectTransform>();
  // One point serves as both anchors and as the pivot, so the object's own corner or edge lands on
  // the same corner or edge of its parent. With {1, 1} and a zero offset the two bottom-right
  // corners meet and the object lies inside.
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = offset;
  rt->sizeDelta = size;
  return *rt;
}

RectTransform& stretch(GameObject& obj) {
  auto* rt = obj.get<RectTransform>();
  if (!rt) rt = &obj.add<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {};
  // With the anchors on opposite corners, sizeDelta is the difference from the parent's size, so
  // zero means exactly as large as the parent.
  rt->sizeDelta = {};
  return *rt;
}

GameObject& band(Scene& s, GameObject& parent, const std::string& name, Color color, float cornerRadius) {
  auto& b = s.create(name, &parent);
  auto& img = b.add<Image>();
  img.color = color;
  img.cornerRadius = cornerRadius;
  img.type = cornerRadius > 0 ? ImageType::Sliced : ImageType::Simple;
  return b;
}

GameObject& label(Scene& s, GameObject& parent, const std::string& name, const std::string& value, float fontSize,
                  Color color) {
  auto& t = s.create(name, &parent);
  auto& tx = t.add<Text>();
  tx.text = value;
  tx.fontSize = fontSize;
  tx.color = color;
  return t;
}

GameObject& emoji(Scene& s, GameObject& parent, const std::string& name, const std::string& picture) {
  auto& p = s.create(name, &parent);
  auto& img = p.add<Image>();
  img.sprite = {picture, picture, "", {}};
  img.color = kWhite;
  img.raycastTarget = false;
  return p;
}

}  // namespace kt::house

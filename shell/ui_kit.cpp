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

RectTransform& place(GameObject& obj, Anchor a, Vec2 offset, Vec2 size) {
  auto* rt = obj.get<RectTransform>();
  if (!rt) rt = &obj.add<RectTransform>();
  if (a == Anchor::Stretch) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;  // grows (or shrinks, when negative) the parent's rect
    return *rt;
  }
  Vec2 p = anchorPoint(a);
  rt->anchorMin = rt->anchorMax = p;
  rt->pivot = p;  // offsets run inwards from the anchored edge or corner
  rt->anchoredPosition = offset;
  rt->sizeDelta = size;
  return *rt;
}

GameObject& panel(Scene& s, GameObject& parent, const std::string& name, Anchor a, Vec2 offset, Vec2 size, Color color,
                  float cornerRadius) {
  auto& p = s.create(name, &parent);
  place(p, a, offset, size);
  auto& img = p.add<Image>();
  img.color = color;
  img.cornerRadius = cornerRadius;
  img.type = cornerRadius > 0 ? ImageType::Sliced : ImageType::Simple;
  return p;
}

GameObject& text(Scene& s, GameObject& parent, const std::string& name, const std::string& value, Anchor a,
                 Vec2 offset, Vec2 size, float fontSize, Color color) {
  auto& t = s.create(name, &parent);
  place(t, a, offset, size);
  auto& tx = t.add<Text>();
  tx.text = value;
  tx.fontSize = fontSize;
  tx.color = color;
  return t;
}

GameObject& picture(Scene& s, GameObject& parent, const std::string& name, const std::string& emoji, Anchor a,
                    Vec2 offset, Vec2 size) {
  auto& p = s.create(name, &parent);
  place(p, a, offset, size);
  auto& img = p.add<Image>();
  img.sprite = {emoji, emoji, "", {}};
  img.color = palette::kWhite;
  img.raycastTarget = false;
  return p;
}

GameObject& button(Scene& s, GameObject& parent, const std::string& name, const std::string& label, Anchor a,
                   Vec2 offset, Vec2 size, Color color, Behaviour& target, const std::string& op, Value arg,
                   const std::string& emoji) {
  size.y = std::max(size.y, kMinButtonHeight);
  size.x = std::max(size.x, kMinButtonHeight);
  auto& b = panel(s, parent, name, a, offset, size, color, std::min(size.x, size.y) * 0.3f);
  b.add<Button>().bind(target, op, std::move(arg));
  float fontSize = std::min(44.f, size.y * 0.4f);
  if (!emoji.empty()) {
    float pic = size.y * 0.6f, pad = size.y * 0.1f;
    picture(s, b, "Picture", emoji, label.empty() ? Anchor::Center : Anchor::Left, {label.empty() ? 0 : pad * 1.5f, 0},
            {pic, pic});
    if (!label.empty())
      text(s, b, "Label", label, Anchor::Right, {-pad * 0.5f, 0}, {size.x - pic - pad * 2.5f, size.y}, fontSize,
           palette::kWhite);
  } else if (!label.empty()) {
    text(s, b, "Label", label, Anchor::Stretch, {}, {-16, 0}, fontSize, palette::kWhite);
  }
  return b;
}

}  // namespace kt::ui

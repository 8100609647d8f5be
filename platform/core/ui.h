#pragma once
// User interface: canvases with rectangles anchored to the screen, texts, images with fill
// amounts, buttons bound to a controller operation by name, sliders, 3D texts.
//
// Screen coordinates are pixels with a top-left origin. A canvas lays its children out in
// canvas units: the screen is `referenceHeight` units high whatever its pixel size, so the
// interface scales with the screen height and anchors hold from 4:3 to 20:9.
#include <algorithm>
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/components.h"
#include "platform/core/resources.h"

namespace kt {

class Canvas : public Behaviour {
  KT_BEHAVIOUR(Canvas)
 public:
  int sortingOrder = 0;
  float referenceHeight = 720;
  // Bands at the top and bottom of the screen left to something drawn over the canvas (a
  // banner), in units of a `referenceHeight`-high screen: the canvas is laid out, whole and
  // scaled down, in the area between them.
  float clearTop = 0, clearBottom = 0;
  float scale(Vec2 screen) const {
    return screen.y / referenceHeight * std::max(0.f, 1 - (clearTop + clearBottom) / referenceHeight);
  }
  // The screen pixel of the canvas's top-left corner.
  Vec2 origin(Vec2 screen) const { return {0, clearTop * screen.y / referenceHeight}; }
};

// The canvas an object is laid out on: its own, or its nearest ancestor's.
const Canvas* owningCanvas(const GameObject& obj);

class RectTransform : public Behaviour {
  KT_BEHAVIOUR(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rect, (0,0) top-left
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{};     // pivot offset from the anchor point, canvas units, y down
  Vec2 sizeDelta{100, 100};    // size beyond the anchors' span, canvas units
  Vec2 pivot{0.5f, 0.5f};
  // Laid out over the whole screen, the canvas's clear bands too (backdrops and the dims under
  // cards); its children still keep to the canvas's area.
  bool bleed = false;

  // Rect in canvas units and in screen pixels.
  Rect canvasRect() const;
  Rect screenRect() const;
  void describe(Fields& f) override;
};

class Graphic : public Behaviour {
 public:
  Color color{};
  bool raycastTarget = true;
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
  KT_BEHAVIOUR(Image)
 public:
  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float cornerRadius = 0;  // rounded panels
  void describe(Fields& f) override;
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
  KT_BEHAVIOUR(Text)
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 36;  // canvas units
  bool bold = false;
  TextAlign align = TextAlign::Center;
  Color outline{0, 0, 0, 0};
  void describe(Fields& f) override;
};

class Button : public Behaviour {
  KT_BEHAVIOUR(Button)
 public:
  // What a release runs: `onClick` when set, else the operation `operation` of `target` (a
  // screen controller), by name or by the member pointer it was bound with.
  Handle<Behaviour> target;
  std::string operation;
  Value argument;
  std::function<void()> onClick;  // for engine-made buttons with no controller
  bool interactable = true;
  bool isPressed() const { return pressedVisual_; }

  // By name, as the scene data gives it.
  void bind(Behaviour& controller, std::string op, Value arg = {}) {
    setTarget(controller, std::move(op), std::move(arg), nullptr);
  }
  // By member pointer; `operation` takes the name the controller's describe() table gives it.
  template <class T, class C>
    requires std::derived_from<T, C>
  void bind(T& controller, void (C::*method)()) {
    setTarget(controller, nameIn(controller, method), {}, [method](Behaviour& b) { (static_cast<C&>(b).*method)(); });
  }
  template <class T, class C, class A, class V>
    requires std::derived_from<T, C> && std::constructible_from<std::decay_t<A>, V>
  void bind(T& controller, void (C::*method)(A), V&& arg) {
    std::decay_t<A> a(std::forward<V>(arg));
    Value shown;
    if constexpr (std::is_same_v<decltype(a), Value>) shown = a;
    else if constexpr (std::is_arithmetic_v<decltype(a)> || std::is_same_v<decltype(a), std::string>)
      shown = detail::toValue(a);
    setTarget(controller, nameIn(controller, method), std::move(shown),
              [method, a](Behaviour& b) { (static_cast<C&>(b).*method)(a); });
  }
  // Any callable.
  void bind(std::function<void()> fn) {
    onClick = std::move(fn);
    target = {};
    operation.clear();
    method_ = nullptr;
  }
  // A press would run something: a callable, or a live target with the operation.
  bool resolves() const;
  void click();
  void onPointerDown(const PointerEvent&) override;
  void onPointerUp(const PointerEvent&) override;
  void onDisable() override { pressedVisual_ = false; }
  void describe(Fields& f) override;

 private:
  template <class T, class M>
  static std::string nameIn(T& controller, M method) {
    const std::string* n = controller.fields().nameOf(method);
    return n ? *n : std::string();
  }
  void setTarget(Behaviour& controller, std::string op, Value arg, std::function<void(Behaviour&)> method);
  // The member pointer form, valid only while `target` is still the controller it was bound to.
  Behaviour* methodTarget() const;

  bool pressedVisual_ = false;
  std::function<void(Behaviour&)> method_;
  Handle<Behaviour> methodTarget_;
};

class Slider : public Behaviour {
  KT_BEHAVIOUR(Slider)
 public:
  float minValue = 0, maxValue = 1, value = 0;
  void setValue(float v) { value = v < minValue ? minValue : (v > maxValue ? maxValue : v); }
  float normalized() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }
  void describe(Fields& f) override;
};

// A text placed in the 3D world, facing the camera.
class Text3D : public Behaviour {
  KT_BEHAVIOUR(Text3D)
 public:
  std::string text;
  Color color{};
  float characterSize = 0.5f;  // world units high
  void describe(Fields& f) override;
};

// Topmost shown raycast target of the user interface under a screen point.
GameObject* uiHitTest(const Scene& scene, Vec2 screen);
// The same over several scenes drawn together, in drawing order (a later scene's canvas is
// on top of an earlier one's of the same sorting order).
GameObject* uiHitTest(const std::vector<const Scene*>& scenes, Vec2 screen);

}  // namespace kt

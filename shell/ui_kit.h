#pragma once
// Small builders for the screens' user interface: canvases, rounded panels, big buttons,
// texts and pictures, placed by an anchor of the parent and an offset in canvas units (the
// screen is 720 units high). Each takes a small setup with designated initialisers:
//   ui::button(s, canvas, {.name = "PlayButton", .label = "Play", .size = {420, 180},
//                          .onClick = {menu, &FinalMainMenu::Play}});
#include <concepts>
#include <functional>
#include <string>

#include "platform/core/ui.h"

namespace kt::ui {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };

// The friendly palette of the screens.
namespace palette {
inline constexpr Color kSky = Color::rgb(0x9fd8ff);
inline constexpr Color kSun = Color::rgb(0xffc83d);
inline constexpr Color kGrass = Color::rgb(0x7ed957);
inline constexpr Color kBerry = Color::rgb(0xff6f91);
inline constexpr Color kOcean = Color::rgb(0x4d9de0);
inline constexpr Color kCream = Color::rgb(0xfff7e6);
inline constexpr Color kInk = Color::rgb(0x35405a);
inline constexpr Color kWhite = Color::rgb(0xffffff);
inline constexpr Color kOutline = Color::rgb(0x3a6ea5);
}  // namespace palette

// No button is smaller than this, in canvas units.
inline constexpr float kMinButtonHeight = 64;

// What a button runs: an operation of a controller by member pointer (with an optional
// argument) or by name, or any callable.
class OnClick {
 public:
  OnClick() = default;
  template <class T, class C>
    requires std::derived_from<T, C>
  OnClick(T& target, void (C::*op)()) : bind_([&target, op](Button& b) { b.bind(target, op); }) {}
  template <class T, class C, class A, class V>
    requires std::derived_from<T, C>
  OnClick(T& target, void (C::*op)(A), V arg) : bind_([&target, op, arg](Button& b) { b.bind(target, op, arg); }) {}
  OnClick(Behaviour& target, std::string op, Value arg = {})
      : bind_([&target, op = std::move(op), arg = std::move(arg)](Button& b) { b.bind(target, op, arg); }) {}
  template <class F>
    requires std::invocable<F&> && (!std::derived_from<std::decay_t<F>, Behaviour>)
  OnClick(F fn) : bind_([fn = std::move(fn)](Button& b) { b.bind(std::function<void()>(fn)); }) {}

  void applyTo(Button& b) const {
    if (bind_) bind_(b);
  }

 private:
  std::function<void(Button&)> bind_;
};

struct Place {
  std::string name{};
  Anchor anchor = Anchor::Stretch;
  Vec2 offset{};
  Vec2 size{};  // with Stretch: grows (or shrinks, when negative) the parent's rect
};

struct PanelSetup {
  std::string name{};
  Anchor anchor = Anchor::Stretch;
  Vec2 offset{};
  Vec2 size{};
  Color color = palette::kWhite;
  float radius = 0;      // rounded corners
  bool touch = true;     // false: a backdrop that lets presses through
  bool bleed = false;    // reaches the screen's edge under a banner, as part of its (filling) parent
};

struct TextSetup {
  std::string name{};
  std::string text{};
  Anchor anchor = Anchor::Stretch;
  Vec2 offset{};
  Vec2 size{};
  float fontSize = 36;
  Color color = palette::kInk;
  Color outline{0, 0, 0, 0};
  bool bold = false;
};

struct PictureSetup {
  std::string name{};
  std::string picture{};  // an emoji
  Anchor anchor = Anchor::Center;
  Vec2 offset{};
  Vec2 size{100, 100};
};

struct ButtonSetup {
  std::string name{};
  std::string label{};
  std::string picture{};  // an emoji beside (or, with no label, instead of) the label
  Anchor anchor = Anchor::Center;
  Vec2 offset{};
  Vec2 size{240, 120};  // at least kMinButtonHeight either way
  Color color = palette::kOcean;
  OnClick onClick{};
  float fontSize = 0;  // the label's; 0: from the button's height
};

GameObject& canvas(Scene& s, const std::string& name, int sortingOrder = 0);
RectTransform& place(GameObject& obj, Anchor a, Vec2 offset, Vec2 size);
// An empty rectangle that holds others.
GameObject& group(Scene& s, GameObject& parent, const Place& setup);
GameObject& panel(Scene& s, GameObject& parent, const PanelSetup& setup);
GameObject& text(Scene& s, GameObject& parent, const TextSetup& setup);
GameObject& picture(Scene& s, GameObject& parent, const PictureSetup& setup);
// A big rounded button with a label and an optional picture.
GameObject& button(Scene& s, GameObject& parent, const ButtonSetup& setup);

}  // namespace kt::ui

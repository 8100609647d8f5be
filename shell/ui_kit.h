#pragma once
// Small builders for the screens' user interface: canvases, rounded panels, big buttons,
// texts and pictures, placed by an anchor of the parent and an offset in canvas units
// (the screen is 720 units high).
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
}  // namespace palette

// No button is smaller than this, in canvas units.
inline constexpr float kMinButtonHeight = 64;

GameObject& canvas(Scene& s, const std::string& name, int sortingOrder = 0);
RectTransform& place(GameObject& obj, Anchor a, Vec2 offset, Vec2 size);
GameObject& panel(Scene& s, GameObject& parent, const std::string& name, Anchor a, Vec2 offset, Vec2 size, Color color,
                  float cornerRadius);
GameObject& text(Scene& s, GameObject& parent, const std::string& name, const std::string& value, Anchor a,
                 Vec2 offset, Vec2 size, float fontSize, Color color = palette::kInk);
GameObject& picture(Scene& s, GameObject& parent, const std::string& name, const std::string& emoji, Anchor a,
                    Vec2 offset, Vec2 size);
// A big rounded button with a label (and an optional picture) bound to `op` on `target`.
GameObject& button(Scene& s, GameObject& parent, const std::string& name, const std::string& label, Anchor a,
                   Vec2 offset, Vec2 size, Color color, Behaviour& target, const std::string& op, Value arg = {},
                   const std::string& emoji = "");

}  // namespace kt::ui

#pragma once
// The few user-interface pieces the house ads are made of: bands, labels, emoji pictures,
// placed by anchor in canvas units (the screen is 720 units high).
#include <string>

#include "ads/ad_network.h"
#include "platform/core/ui.h"

namespace kt::house {

// The screens' friendly colours.
inline constexpr Color kCream = Color::rgb(0xfff7e6);
inline constexpr Color kInk = Color::rgb(0x35405a);
inline constexpr Color kSun = Color::rgb(0xffc83d);
inline constexpr Color kBerry = Color::rgb(0xff6f91);
inline constexpr Color kOcean = Color::rgb(0x4d9de0);
inline constexpr Color kWhite = Color::rgb(0xffffff);

// Anchor (and pivot) of an ad position, as fractions of the screen, top-left origin.
Vec2 anchorOf(AdPosition p);

RectTransform& place(GameObject& obj, Vec2 anchor, Vec2 offset, Vec2 size);
RectTransform& stretch(GameObject& obj);
GameObject& band(Scene& s, GameObject& parent, const std::string& name, Color color, float cornerRadius);
GameObject& label(Scene& s, GameObject& parent, const std::string& name, const std::string& value, float fontSize,
                  Color color = kInk);
GameObject& emoji(Scene& s, GameObject& parent, const std::string& name, const std::string& picture);

}  // namespace kt::house

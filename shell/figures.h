#pragma once
// Friendly figures drawn from rounded shapes: the room's children, the menu's car, clouds.
#include <string>

#include "shell/ui_kit.h"

namespace kt {

class ChildFigure;
class ToyCar;

struct ChildSetup {
  std::string name{};
  ui::Anchor anchor = ui::Anchor::Bottom;
  Vec2 offset{};
  Color shirt = ui::palette::kBerry;
  Color hair = Color::rgb(0x6b4226);
  Color skin = Color::rgb(0xf6c9a0);
  bool pigtails = false;
  float phase = 0;  // so that two children do not move as one
};

// 150 x 330 canvas units; the last child, "Hit", takes the touches.
ChildFigure& buildChild(Scene& s, GameObject& parent, const ChildSetup& setup);

struct CarSetup {
  std::string name{};
  ui::Anchor anchor = ui::Anchor::BottomRight;
  Vec2 offset{};
  Color paint = ui::palette::kOcean;
};

// 220 x 130 canvas units; the last child, "Hit", takes the touches.
ToyCar& buildToyCar(Scene& s, GameObject& parent, const CarSetup& setup);

// A soft cloud of three puffs, 220 x 100, drifting right at `speed` units a second.
GameObject& buildCloud(Scene& s, GameObject& parent, const std::string& name, Vec2 offset, float speed);

// A clear cover over `figure` that answers a touch with a wobble of `figure` and `clip`.
GameObject& makeTouchable(Scene& s, GameObject& figure, const std::string& clip);

}  // namespace kt

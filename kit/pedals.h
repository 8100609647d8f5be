#pragma once
// The on-screen pedals of a car: round buttons that hold one of its controls while a finger
// is on them, laid out from rows of a table.
#include <span>
#include <string>
#include <vector>

#include "kit/car_pedal.h"
#include "shell/ui_kit.h"

namespace kt::kit {

struct PedalRow {
  const char* name;
  const char* picture;
  Pedal pedal;
  ui::Anchor anchor;
  Vec2 offset;
  Color color;
};

inline constexpr float kPedalSize = 170;

// A group named `name` on the canvas with one pedal per row; `made` receives each pedal.
GameObject& buildPedals(Scene& s, GameObject& canvas, const std::string& name, std::span<const PedalRow> rows,
                        GameObject& car, std::vector<Handle<GameObject>>* made = nullptr);

}  // namespace kt::kit

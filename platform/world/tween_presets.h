#pragma once
// Ready-made prepared tweens for the usual animations of the game's objects.
#include <string>

#include "platform/motion/prepared_tween.h"

namespace kt::tweens {

// Grows from nothing to `fullScale` with a small overshoot.
motion::PreparedTween appear(std::string name = "appear", Vec3 fullScale = {1, 1, 1}, float duration = 0.4f);
// Swells by `amount` of its size and back.
motion::PreparedTween pulse(std::string name = "scale", float amount = 0.2f, float duration = 0.4f);
// Moves by `offset` (local units).
motion::PreparedTween moveBy(std::string name, Vec3 offset, float duration = 0.5f);
// Quick side-to-side wobble along local x, ending where it started.
motion::PreparedTween shake(std::string name = "shake", float amplitude = 0.1f, float duration = 0.4f, int swings = 4);
// Alpha from its value to `to`.
motion::PreparedTween fade(std::string name, float to, float duration = 0.3f);

}  // namespace kt::tweens

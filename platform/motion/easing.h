#pragma once
// Easing curves: map progress t in [0, 1] to eased progress (0 at t = 0, 1 at t = 1).
// Back and elastic overshoot outside [0, 1] between the ends, as animators expect.
#include <optional>
#include <string_view>

namespace kt::motion {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// t outside [0, 1] is clamped; NaN counts as 0.
float ease(Ease e, float t);

// Names as scene data writes them: "linear", "inQuad", "outBounce", ... (case-insensitive).
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease e);

}  // namespace kt::motion

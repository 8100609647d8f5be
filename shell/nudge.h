#pragma once
// What a round wants of a finger now, for the ghost hand shown after a while without a touch.
#include <vector>

#include "platform/math/math.h"

namespace kt {

struct Nudge {
  enum class Gesture { None, Tap, Drag, Trace, Swipe, Hold };
  Gesture gesture = Gesture::None;  // None: no round is waiting for the child
  std::vector<Vec2> path;           // screen pixels: one point for a tap or a hold, else the way
};

}  // namespace kt

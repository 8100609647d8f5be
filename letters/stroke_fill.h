#pragma once
// How much of a stroke's fill a pointer uncovers: the tracing screen's arithmetic, kept apart so
// the test that traces every letter template follows exactly what a child's finger gets.
#include <optional>

#include "platform/math/math.h"

namespace kt {
class Image;
}

namespace kt::letters {

class Path;

struct RadialReading {
  Vec2 direction;            // pointer from the stroke's centre
  float clockWiseSign = 1;   // the fill image's turn
  float angleOffset = 0;     // the fill origin's angle
  float angle = 0;           // degrees turned from the origin
  std::optional<float> fill; // none: the quarter restriction empties the stroke
};
// A radial stroke (pointer in world units); moves `targetQuarter` on as the quarters are reached.
RadialReading radialFillAt(const Path& path, const Image& fillImage, Vec2 pointer, float& targetQuarter);

struct LinearReading {
  Vec2 onStroke;  // the pointer held to the stroke's line
  float fill = 0;
};
LinearReading linearFillAt(const Path& path, Vec2 pointer);

}  // namespace kt::letters

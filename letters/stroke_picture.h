#pragma once
// Pictures of strokes made in memory: a thick round-ended line along points, white with
// soft edges, for a fill image to tint and uncover.
#include <memory>
#include <vector>

#include "platform/core/resources.h"

namespace kt::letters {

// `points` in the picture's own units, y up, origin at the picture's centre; the picture
// covers `size` units at `density` pixels a unit.
std::shared_ptr<const Picture> strokePicture(const std::vector<Vec2>& points, float thickness, Vec2 size,
                                             float density, Color color = {1, 1, 1, 1});
// A number badge: a filled disc with a white ring.
std::shared_ptr<const Picture> badgePicture(float diameter, float density, Color fill);

}  // namespace kt::letters

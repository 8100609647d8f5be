#pragma once
// Turns an image's fill settings into the mask the quad shader applies per pixel.
// Local coordinates run 0..1 across the rect, u to the right and v up.
#include <vector>

#include "platform/render/frame.h"

namespace kt::gfx {

struct FillMask {
  float kind = 0;  // 0 none, 1 linear, 2 radial
  float amount = 1;
  // Linear: a = axis (0 u, 1 v), b = 1 when filling from the far end.
  // Radial: (a, b) pivot, c start angle (radians, counter-clockwise from +u), d signed sweep
  // range (negative = clockwise).
  float a = 0, b = 0, c = 0, d = 0;
};

FillMask fillMask(bool filled, FillMethod method, float amount, int origin, bool clockwise);
// The same test the shader makes, for a point in local coordinates.
bool fillCovers(const FillMask& m, Vec2 local);
// What the mask leaves of the rect, as triangles in local coordinates (three corners each):
// drawn as geometry, a part-filled image shades only the pixels that show, with no test per
// pixel. Empty when nothing shows.
std::vector<Vec2> fillTriangles(const FillMask& m);

}  // namespace kt::gfx

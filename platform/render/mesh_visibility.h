#pragma once
// Per-camera choices for a unit mesh under a model matrix: whether it can be seen at all
// (bounding sphere against the view volume) and how much detail its size on screen needs.
// Software GL pays for every vertex on the main thread, so both matter.
#include "platform/math/math.h"
#include "platform/render/mesh_builder.h"

namespace kt::gfx {

struct Sphere {
  Vec3 centre{};
  float radius = 0;
};

// Encloses the unit cube [-0.5, 0.5]^3 that every primitive fits, under `model`.
Sphere unitMeshBounds(const Mat4& model);

// The six planes of a view-projection's clip volume (inside: dot(n, p) + d >= 0).
struct Frustum {
  float planes[6][4];
};
Frustum frustumOf(const Mat4& viewProjection);
bool intersects(const Frustum& f, const Sphere& s);

// Radius in pixels that a sphere covers on a viewport `viewportHeight` pixels high; very
// large when it reaches the camera's plane.
float projectedRadius(const Mat4& viewProjection, const Mat4& projection, const Sphere& s, float viewportHeight);

// Below these radii on screen the lower variants look the same.
inline constexpr float kLowDetailBelowPixels = 18, kMidDetailBelowPixels = 48;
inline Detail detailFor(float pixelRadius) {
  return pixelRadius < kLowDetailBelowPixels ? Detail::Low : pixelRadius < kMidDetailBelowPixels ? Detail::Mid : Detail::Full;
}

}  // namespace kt::gfx

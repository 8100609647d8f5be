#include "platform/render/mesh_visibility.h"

#include <algorithm>
#include <cmath>

namespace kt::gfx {

Sphere unitMeshBounds(const Mat4& m) {
  // Half the cube's diagonal along the longest axis: enough for any shear or scale.
  float longest = 0;
  for (int c = 0; c < 3; ++c) longest = std::max(longest, Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}.length());
  return {{m.at(0, 3), m.at(1, 3), m.at(2, 3)}, longest * 0.8660254f};
}

Frustum frustumOf(const Mat4& vp) {
  Frustum f{};
  for (int i = 0; i < 6; ++i) {
    const int axis = i / 2;
    const float sign = i % 2 == 0 ? 1.f : -1.f;
    float len2 = 0;
    for (int c = 0; c < 4; ++c) {
      f.planes[i][c] = vp.at(3, c) + sign * vp.at(axis, c);
      if (c < 3) len2 += f.planes[i][c] * f.planes[i][c];
    }
    const float inv = len2 > 0 ? 1.f / std::sqrt(len2) : 0.f;
    for (float& v : f.planes[i]) v *= inv;
  }
  return f;
}

bool intersects(const Frustum& f, const Sphere& s) {
  for (const auto& p : f.planes)
    if (p[0] * s.centre.x + p[1] * s.centre.y + p[2] * s.centre.z + p[3] < -s.radius) return false;
  return true;
}

float projectedRadius(const Mat4& vp, const Mat4& projection, const Sphere& s, float viewportHeight) {
  // Clip w is the distance in front of the camera (1 for orthographic lenses).
  float w = vp.at(3, 0) * s.centre.x + vp.at(3, 1) * s.centre.y + vp.at(3, 2) * s.centre.z + vp.at(3, 3);
  // Nearest point of the sphere for perspective lenses (row 3 of those is (0, 0, -1, 0)).
  float nearest = w - s.radius * std::fabs(projection.at(3, 2));
  if (!(nearest > 1e-4f)) return 1e9f;
  return s.radius * std::fabs(projection.at(1, 1)) * 0.5f * viewportHeight / nearest;
}

}  // namespace kt::gfx

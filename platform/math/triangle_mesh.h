#pragma once
// A mesh of triangles as plain data, shared by what draws it and what collides with it: a
// road's ribbon is built once and handed to both.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/math/math.h"

namespace kt {

struct TriangleMesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;           // one per position
  std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

  std::size_t triangleCount() const { return indices.size() / 3; }
  // Adds a vertex and returns its index.
  std::uint32_t add(Vec3 p, Vec3 n) {
    positions.push_back(p);
    normals.push_back(n);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  // Null when every index names a vertex, every value is finite and normals match positions.
  const char* problem() const;
  // Centre and radius of a sphere around every position.
  void bounds(Vec3& centre, float& radius) const;
};

inline const char* TriangleMesh::problem() const {
  if (positions.empty() || indices.empty() || indices.size() % 3 != 0) return "a mesh needs whole triangles";
  if (normals.size() != positions.size()) return "a mesh needs one normal per position";
  for (std::uint32_t i : indices)
    if (i >= positions.size()) return "a mesh index names no vertex";
  for (const Vec3& p : positions)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "a mesh position is not finite";
  return nullptr;
}

inline void TriangleMesh::bounds(Vec3& centre, float& radius) const {
  if (positions.empty()) {
    centre = {}, radius = 0;
    return;
  }
  Vec3 lo = positions.front(), hi = lo;
  for (const Vec3& p : positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  centre = (lo + hi) * 0.5f;
  radius = (hi - lo).length() * 0.5f;
}

}  // namespace kt

/*
 * Generates vertices and triangle indices for the unit shapes at three levels of detail. Round
 * shapes are described as a profile of radius and height, often made by arc, which lathe turns
 * around the Y axis; boxes and the plane lay out flat grids instead. Both routes end in addGrid
 * and addTriangle, which join neighbouring vertices and settle the winding from their normals.
 * Vertices must therefore be stored with outward normals before their grid is added.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace kt::gfx {
namespace {

constexpr int kSegments = 16;  // around the Y axis

struct ProfilePoint {
  float r, y;    // distance from the axis, height
  float nr, ny;  // normal in the profile plane
  float v;       // texture coordinate along the profile
};

void addTriangle(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  Vec3 face = cross(pb - pa, pc - pa);
  // At a sphere's pole a whole ring shares one position, so one triangle of each grid cell there
  // has no area and is dropped.
  if (face.length() < 1e-9f) return;  // collapsed at a pole or tip
  Vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  // Generators list corners in any order; orient each triangle by its normals.
  if (dot(face, n) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

void addGrid(MeshData& m, std::uint16_t base, int rows, int cols) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      // Expects (rows + 1) * (cols + 1) vertices stored row by row from base. With 2 columns a row
      // holds 3 vertices, so row 1, column 0 is base + 3. Indices are 16-bit, so a mesh must stay
      // within 65536 vertices.
      auto at = [&](int r, int c) { return static_cast<std::uint16_t>(base + r * (cols + 1) + c); };
      addTriangle(m, at(i, j), at(i + 1, j), at(i + 1, j + 1));
      addTriangle(m, at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

// Revolves a profile around the Y axis.
void lathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments = kSegments) {
  auto base = static_cast<std::uint16_t>(m.vertices.size());
  auto n = static_cast<float>(segments);
  for (const ProfilePoint& p : profile)
    for (int j = 0; j <= segments; ++j) {
      float a = 2 * kPi * static_cast<float>(j) / n;
      float c = std::cos(a), s = std::sin(a);
      m.vertices.push_back({{p.r * c, p.y, p.r * s}, Vec3{p.nr * c, p.ny, p.nr * s}.normalized(),
                            {static_cast<float>(j) / n, p.v}});
    }
  addGrid(m, base, static_cast<int>(profile.size()) - 1, segments);
}

void disc(MeshData& m, float r, float y, float ny, int segments) {
  // A cap is a two-point profile from the centre to the rim with a constant normal. It has its own
  // vertices, so the edge against the side stays sharp.
  lathe(m, {{0, y, 0, ny, 0}, {r, y, 0, ny, 1}}, segments);
}

void arc(std::vector<ProfilePoint>& out, float cr, float cy, float radius, float a0, float a1, int steps,
         float v0, float v1) {
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    float a = a0 + (a1 - a0) * t;
    float c = std::cos(a), s = std::sin(a);
    // Rounding can make the cosine at a pole slightly negative; the limit keeps the point from
    // crossing the axis.
    out.push_back({std::max(0.f, cr + radius * c), cy + radius * s, c, s, v0 + (v1 - v0) * t});
  }
}

MeshData box(float edgeRadius) {
  MeshData m;
  float inner = 0.5f - edgeRadius;
  std::vector<float> ts = {-0.5f, 0.5f};
  // One step across each bevel: its smooth normals hide the facet, and the software
  // rasteriser is bound by triangles.
  if (edgeRadius > 0) ts = {-0.5f, -inner, inner, 0.5f};
  int n = static_cast<int>(ts.size());
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-0.5f, 0.5f}) {
      auto base = static_cast<std::uint16_t>(m.vertices.size());
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          float p[3];
          p[axis] = side;
          p[(axis + 1) % 3] = ts[static_cast<std::size_t>(i)];
          p[(axis + 2) % 3] = ts[static_cast<std::size_t>(j)];
          Vec3 q{p[0], p[1], p[2]};
          Vec3 normal{0, 0, 0};
          Vec3 pos = q;
          // Each grid point is pulled back to the inner box and pushed out by the radius. With
          // radius 0.1 the corner (0.5, 0.5, 0.5) goes to 0.4 on each axis, then out to about
          // 0.458. Neighbouring faces compute the same positions along a shared edge, so no gap
          // opens. With no radius that difference would be zero, so flat faces set their normal
          // directly.
          if (edgeRadius > 0) {
            Vec3 c{std::clamp(q.x, -inner, inner), std::clamp(q.y, -inner, inner), std::clamp(q.z, -inner, inner)};
            normal = (q - c).normalized();
            pos = c + normal * edgeRadius;
          } else {
            float nn[3] = {0, 0, 0};
            nn[axis] = side > 0 ? 1.f : -1.f;
            normal = {nn[0], nn[1], nn[2]};
          }
          Vec2 uv{ts[static_cast<std::size_t>(j)] + 0.5f, ts[static_cast<std::size_t>(i)] + 0.5f};
          m.vertices.push_back({pos, normal, uv});
        }
      addGrid(m, base, n - 1, n - 1);
    }
  return m;
}

}  // namespace

MeshData buildPrimitive(Primitive p, Detail d) {
  MeshData m;
  const bool low = d == Detail::Low, mid = d == Detail::Mid;
  const int around = low ? 8 : mid ? 12 : kSegments;
  switch (p) {
    case Primitive::Box:
      return box(0);
    case Primitive::RoundedBox:
      return box(low ? 0.f : 0.1f);
    case Primitive::Sphere: {
      std::vector<ProfilePoint> prof;
      arc(prof, 0, 0, 0.5f, -kPi / 2, kPi / 2, low ? 6 : mid ? 8 : 12, 0, 1);
      lathe(m, prof, around);
      break;
    }
    case Primitive::Cylinder:
      lathe(m, {{0.5f, -0.5f, 1, 0, 0}, {0.5f, 0.5f, 1, 0, 1}}, around);
      disc(m, 0.5f, 0.5f, 1, around);
      disc(m, 0.5f, -0.5f, -1, around);
      break;
    case Primitive::Capsule: {
      std::vector<ProfilePoint> prof;
      // Thin and small on screen: fewer segments than the wide shapes.
      int steps = low ? 2 : 3;
      // The two half circles form one profile; the grid between the last ring of the first and the
      // first ring of the second is the straight side, with v from 0.25 to 0.75.
      arc(prof, 0, -0.25f, 0.25f, -kPi / 2, 0, steps, 0, 0.25f);
      arc(prof, 0, 0.25f, 0.25f, 0, kPi / 2, steps, 0.75f, 1);
      lathe(m, prof, low ? 6 : mid ? 8 : 12);
      break;
    }
    case Primitive::Cone: {
      // The side runs by (-0.5, 1) in the profile plane, and (1, 0.5) is at right angles to it:
      // -0.5 + 0.5 = 0. lathe brings it to unit length.
      float nr = 1.f, ny = 0.5f;  // side slope: radius 0.5 over height 1
      lathe(m, {{0.5f, -0.5f, nr, ny, 0}, {0, 0.5f, nr, ny, 1}}, around);
      disc(m, 0.5f, -0.5f, -1, around);
      break;
    }
    case Primitive::Plane: {
      // A grid rather than one quad: fog and light are worked out per vertex.
      const int n = low ? 2 : mid ? 4 : 8;
      const auto fn = static_cast<float>(n);
      for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
          float u = static_cast<float>(j) / fn, v = static_cast<float>(i) / fn;
          m.vertices.push_back({{u - 0.5f, 0, v - 0.5f}, {0, 1, 0}, {u, v}});
        }
      addGrid(m, 0, n, n);
      break;
    }
    case Primitive::Torus: {
      std::vector<ProfilePoint> prof;
      // A full circle around radius 0.375 reaches from 0.25 at the hole to 0.5 outside. Its first
      // and last rings coincide, with v 0 and 1.
      arc(prof, 0.375f, 0, 0.125f, -kPi, kPi, low ? 4 : 6, 0, 1);
      lathe(m, prof, low ? 8 : mid ? 10 : 12);
      break;
    }
  }
  return m;
}

}  // namespace kt::gfx

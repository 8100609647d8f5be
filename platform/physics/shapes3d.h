#pragma once
// Collider shapes of a 3D body, as plain data.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/math/triangle_mesh.h"

namespace kt::phys {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Plane, Mesh };

struct Shape3 {
  ShapeKind kind = ShapeKind::Box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // Box; Cylinder uses x as radius and y as half height
  float radius = 0.5f;                 // Sphere, Capsule
  float height = 1.f;                  // Capsule: length of the straight part (along Y)
  Vec3 normal{0, 1, 0};                // Plane: points out of the solid side; static bodies only
  float planeOffset = 0;               // Plane: distance from the body origin along normal
  std::shared_ptr<const TriangleMesh> mesh;  // Mesh: triangles in body space; static bodies only
  Vec3 offset;                         // placement inside the body
  Quat rotation;

  static Shape3 box(Vec3 half, Vec3 at = {}) { Shape3 s; s.halfExtents = half; s.offset = at; return s; }
  static Shape3 sphere(float r, Vec3 at = {}) { Shape3 s; s.kind = ShapeKind::Sphere; s.radius = r; s.offset = at; return s; }
  static Shape3 capsule(float r, float straight, Vec3 at = {}) {
    Shape3 s; s.kind = ShapeKind::Capsule; s.radius = r; s.height = straight; s.offset = at; return s;
  }
  static Shape3 cylinder(float r, float halfHeight, Vec3 at = {}) {
    Shape3 s; s.kind = ShapeKind::Cylinder; s.halfExtents = {r, halfHeight, r}; s.offset = at; return s;
  }
  static Shape3 triangles(std::shared_ptr<const TriangleMesh> m) { Shape3 s; s.kind = ShapeKind::Mesh; s.mesh = std::move(m); return s; }
  static Shape3 plane(Vec3 n = {0, 1, 0}, float off = 0) { Shape3 s; s.kind = ShapeKind::Plane; s.normal = n; s.planeOffset = off; return s; }
};

// Empty when the shape is usable; otherwise why not.
std::string checkShape(const Shape3& s);

}  // namespace kt::phys

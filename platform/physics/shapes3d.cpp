/*
 * Checks plain shape descriptions and turns them into Bullet collision shapes for one body.
 * buildShapes passes every description through checkShape before it creates anything, so bad input
 * never leaves a half-built body. It then makes one Bullet shape per description and, unless a
 * single shape sits unplaced at the body origin, joins them in a compound. The last element of
 * `out` is the shape for the whole body; earlier elements are children it points to, so they must
 * live as long as it does.
 */
#include "platform/physics/shapes3d.h"

#include "platform/physics/world3d_impl.h"

namespace kt::phys {
namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool positive(Vec3 v) { return v.x > 0 && v.y > 0 && v.z > 0; }

// Bullet reads the triangles in place: the shape keeps the mesh and its index view alive.
struct MeshArrays {
  explicit MeshArrays(std::shared_ptr<const TriangleMesh> m) : mesh(std::move(m)) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->triangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(mesh->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
    // The stride steps over whole Vec3 objects, so Bullet needs x, y and z to be consecutive
    // floats at the start of Vec3.
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    view.addIndexedMesh(part, PHY_INTEGER);
  }
  std::shared_ptr<const TriangleMesh> mesh;
  btTriangleIndexVertexArray view;
};

// MeshArrays must stay the first base: `view` has to be filled before the Bullet constructor reads
// it to build its tree, and bases are constructed in the order listed here.
class MeshShape : private MeshArrays, public btBvhTriangleMeshShape {
 public:
  explicit MeshShape(std::shared_ptr<const TriangleMesh> m)
      : MeshArrays(std::move(m)), btBvhTriangleMeshShape(&view, true) {}
};
}  // namespace

std::string checkShape(const Shape3& s) {
  if (!finite(s.offset) || !std::isfinite(s.rotation.x) || !std::isfinite(s.rotation.y) ||
      !std::isfinite(s.rotation.z) || !std::isfinite(s.rotation.w))
    return "shape placement is not a finite number";
  switch (s.kind) {
    case ShapeKind::Box:
    case ShapeKind::Cylinder:
      if (!finite(s.halfExtents) || !positive(s.halfExtents)) return "box/cylinder sizes must be positive";
      return {};
    case ShapeKind::Sphere:
      // The negated comparison also rejects NaN, which `radius <= 0` would let through.
      if (!(s.radius > 0) || !std::isfinite(s.radius)) return "sphere radius must be positive";
      return {};
    case ShapeKind::Capsule:
      if (!(s.radius > 0) || !std::isfinite(s.radius) || !(s.height >= 0) || !std::isfinite(s.height))
        return "capsule radius must be positive and its length not negative";
      return {};
    case ShapeKind::Plane:
      if (!finite(s.normal) || s.normal.length() < 1e-6f || !std::isfinite(s.planeOffset))
        return "plane normal must be a non-zero finite vector";
      return {};
    case ShapeKind::Mesh:
      if (!s.mesh) return "a mesh shape needs its triangles";
      if (const char* why = s.mesh->problem()) return why;
      return {};
  }
  return "unknown shape kind";
}

// `out` must come in empty, because the compound pairs in[i] with out[i]. On failure it is left
// empty.
bool buildShapes(const std::vector<Shape3>& in, bool dynamic, std::vector<std::unique_ptr<btCollisionShape>>& out,
                 std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    out.clear();
    return false;
  };
  if (in.empty()) return fail("a body needs at least one shape");
  for (const Shape3& s : in) {
    std::string why = checkShape(s);
    if (!why.empty()) return fail(why);
    if (s.kind == ShapeKind::Plane && (dynamic || in.size() > 1))
      return fail("a plane must be the only shape of a static body");
    if (s.kind == ShapeKind::Mesh && dynamic) return fail("a mesh shape belongs to a static body");
  }
  for (const Shape3& s : in) {
    switch (s.kind) {
      case ShapeKind::Box: out.push_back(std::make_unique<btBoxShape>(toBt(s.halfExtents))); break;
      case ShapeKind::Sphere: out.push_back(std::make_unique<btSphereShape>(s.radius)); break;
      // Bullet's capsule height leaves out the caps: radius 0.5 and height 1 stand 2 tall.
      case ShapeKind::Capsule: out.push_back(std::make_unique<btCapsuleShape>(s.radius, s.height)); break;
      case ShapeKind::Cylinder: out.push_back(std::make_unique<btCylinderShape>(toBt(s.halfExtents))); break;
      case ShapeKind::Plane:
        // Only the direction of the normal counts: {0, 2, 0} becomes {0, 1, 0}, while planeOffset
        // is not rescaled.
        out.push_back(std::make_unique<btStaticPlaneShape>(toBt(s.normal.normalized()), s.planeOffset));
        break;
      case ShapeKind::Mesh: out.push_back(std::make_unique<MeshShape>(s.mesh)); break;
    }
  }
  const Shape3& first = in.front();
  bool placed = !(first.offset == Vec3{}) || !(first.rotation == Quat{});
  // One unplaced box gives one element; the same box moved by {0, 1, 0} gives two, the box and its
  // compound.
  if (in.size() == 1 && !placed) return true;
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(in.size()));
  for (std::size_t i = 0; i < in.size(); ++i)
    compound->addChildShape(btTransform(toBt(in[i].rotation.normalized()), toBt(in[i].offset)), out[i].get());
  // Growing the vector moves the owning pointers, not the shapes, so the child addresses held by
  // the compound stay valid.
  out.push_back(std::move(compound));
  return true;
}

}  // namespace kt::phys

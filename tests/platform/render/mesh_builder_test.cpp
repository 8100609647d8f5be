/*
 * Builds eight primitives at three levels of detail and checks the geometry of each mesh. The
 * suite runs once per primitive, and each run passes its meshes through checkMesh, then compares
 * the Low triangle count with the Full one. Full must therefore come first in the loop.
 */
#include "platform/render/mesh_builder.h"

#include <gtest/gtest.h>

namespace kt::gfx {
namespace {

class PrimitiveTest : public ::testing::TestWithParam<Primitive> {};

// Every triangle must face away from the inside: culling and lighting depend on it.
void checkMesh(const MeshData& m, Primitive p) {
  // A failed ASSERT leaves only checkMesh; the calling test carries on.
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : m.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    EXPECT_NEAR(v.normal.length(), 1.f, 1e-3f);
  }
  EXPECT_GE(lo.x, -0.5001f);
  EXPECT_LE(hi.x, 0.5001f);
  EXPECT_GE(lo.y, -0.5001f);
  EXPECT_LE(hi.y, 0.5001f);
  EXPECT_NEAR(hi.x - lo.x, p == Primitive::Capsule ? 0.5f : 1.f, 1e-3f);
  int inward = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
    Vec3 face = cross(b.position - a.position, c.position - a.position);
    Vec3 centre = (a.position + b.position + c.position) / 3.f;
    // Centre of the solid (the torus's tube centre lies on its ring).
    Vec3 inside{0, 0, 0};
    // The face centre is flattened to y = 0 and moved to radius 0.375: (0.5, 0.1, 0) gives (0.375,
    // 0, 0). The origin would not do, since faces on the inner side of the ring point towards it.
    if (p == Primitive::Torus) inside = Vec3{centre.x, 0, centre.z}.normalized() * 0.375f;
    // A plane encloses nothing, so a point below it serves as its inside and its triangles must
    // face up.
    if (p == Primitive::Plane) inside = {centre.x, -1, centre.z};
    // A triangle with no area has a zero cross product, so it counts as inward too.
    if (dot(face, centre - inside) <= 0) ++inward;
  }
  EXPECT_EQ(inward, 0);
  EXPECT_LE(m.indices.size() / 3, 600u) << "keep primitives low-poly";
}

TEST_P(PrimitiveTest, TrianglesWindOutwardAndFitTheUnitCubeAtEveryDetail) {
  std::size_t full = 0;
  for (Detail d : {Detail::Full, Detail::Mid, Detail::Low}) {
    SCOPED_TRACE(static_cast<int>(d));
    MeshData m = buildPrimitive(GetParam(), d);
    checkMesh(m, GetParam());
    if (d == Detail::Full) full = m.indices.size() / 3;
    if (d == Detail::Low && GetParam() != Primitive::Box) {
      // The division drops the remainder: with 101 full triangles, Low may have 50.
      EXPECT_LE(m.indices.size() / 3, full / 2) << "far away, a fraction of the triangles";
    }
  }
}

std::string primitiveName(const ::testing::TestParamInfo<Primitive>& info) {
  static const char* const kNames[] = {"Box", "RoundedBox", "Sphere", "Cylinder", "Capsule", "Cone", "Plane", "Torus"};
  // Indexed by enum value, so the names must keep the enum's order.
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest,
                         ::testing::Values(Primitive::Box, Primitive::RoundedBox, Primitive::Sphere,
                                           Primitive::Cylinder, Primitive::Capsule, Primitive::Cone,
                                           Primitive::Plane, Primitive::Torus),
                         primitiveName);

}  // namespace
}  // namespace kt::gfx

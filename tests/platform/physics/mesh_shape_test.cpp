// Triangle meshes as static collision: what is refused, and a ball resting on a mesh floor.
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/world3d.h"

namespace kt::phys {
namespace {

// Builds a square at y = 0 from four corners sharing an upward normal; half = 5 spans -5 to 5 in x
// and z.
std::shared_ptr<TriangleMesh> floorMesh(float half) {
  auto m = std::make_shared<TriangleMesh>();
  Vec3 up{0, 1, 0};
  auto a = m->add({-half, 0, -half}, up), b = m->add({half, 0, -half}, up), c = m->add({half, 0, half}, up),
       d = m->add({-half, 0, half}, up);
  // Both triangles are wound so that their cross product points to +y, the same way as the normals
  // given to add.
  m->triangle(a, c, b);
  m->triangle(a, d, c);
  return m;
}

TEST(MeshShape, RefusesMeshesItCannotUse) {
  auto badIndex = floorMesh(5);
  // The floor has four vertices, so the last valid index is 3.
  badIndex->indices.back() = 9;
  auto noNormals = floorMesh(5);
  noNormals->normals.clear();
  auto partTriangle = floorMesh(5);
  // Leaves five indices, which is no whole number of triangles.
  partTriangle->indices.pop_back();
  struct Case {
    const char* what;
    std::shared_ptr<const TriangleMesh> mesh;
    float mass;
  } cases[] = {
      {"no mesh", nullptr, 0},          {"an index past the vertices", badIndex, 0},
      {"no normals", noNormals, 0},     {"a broken triangle", partTriangle, 0},
      {"a moving body", floorMesh(5), 1},
  };
  World3D world;
  for (const Case& c : cases) {
    BodyDesc d;
    d.shapes = {Shape3::triangles(c.mesh)};
    d.mass = c.mass;
    std::string why;
    EXPECT_FALSE(world.create(d, &why).valid()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(MeshShape, ABallComesToRestOnAMeshFloorAndMissesItPastItsEdge) {
  World3D world;
  BodyDesc floor;
  floor.shapes = {Shape3::triangles(floorMesh(5))};
  ASSERT_TRUE(world.create(floor).valid());
  auto drop = [&](Vec3 at) {
    BodyDesc d;
    d.shapes = {Shape3::sphere(0.5f)};
    d.pose.position = at;
    d.mass = 1;
    return world.create(d);
  };
  // The floor ends at x = 5, so the second ball, 0.5 in radius, starts clear of it at x = 8.
  BodyId on = drop({1, 3, 1}), off = drop({8, 3, 0});
  for (int i = 0; i < 180; ++i) world.step(1.f / 60);
  // A resting ball's centre sits one radius above the surface at y = 0.
  EXPECT_NEAR(world.pose(on).position.y, 0.5f, 0.05f);
  EXPECT_LT(world.pose(off).position.y, -2);
}

}  // namespace
}  // namespace kt::phys

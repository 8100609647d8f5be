// A scene's own triangles drawn in place of a primitive, culled by their own bounds.
#include <memory>

#include "gl_fixture.h"

namespace kt::gfx {
namespace {

using SceneMeshTest = test::GlTest;
using test::pixel;

// A square of side 2 on the plane z = 0, facing -Z (toward a camera at z = -5).
std::shared_ptr<TriangleMesh> square() {
  auto m = std::make_shared<TriangleMesh>();
  Vec3 n{0, 0, -1};
  auto a = m->add({-1, -1, 0}, n), b = m->add({1, -1, 0}, n), c = m->add({1, 1, 0}, n), d = m->add({-1, 1, 0}, n);
  // Counter-clockwise seen from -Z.
  m->triangle(a, c, b);
  m->triangle(a, d, c);
  return m;
}

FrameDesc frameWith(std::shared_ptr<const TriangleMesh> mesh, Vec3 at) {
  FrameDesc f;
  CameraDesc cam;
  cam.position = {0, 0, -5};
  f.cameras.push_back(cam);
  MeshItem it;
  it.mesh = std::move(mesh);
  it.model = Mat4::trs(at, {}, {1, 1, 1});
  it.color = {0, 0.8f, 0, 1};
  f.meshes.push_back(it);
  return f;
}

TEST_F(SceneMeshTest, DrawsItsTrianglesWhereItsModelPutsThem) {
  auto mesh = square();
  RgbaImage shot = draw(frameWith(mesh, {0, 0, 0}));
  test::Rgb c = pixel(shot, w() / 2, h() / 2);
  EXPECT_GT(c.g, 100);
  EXPECT_LT(c.b, 80);  // green, not the sky
  EXPECT_EQ(renderer->stats().meshDrawCalls, 1);
  // Moved far to the side: outside the view, not drawn at all.
  draw(frameWith(mesh, {60, 0, 0}));
  EXPECT_EQ(renderer->stats().meshDrawCalls, 0);
}

TEST_F(SceneMeshTest, ANewMeshReplacesOneThatWasFreed) {
  draw(frameWith(square(), {0, 0, 0}));  // freed once the frame is drawn
  // A different shape, perhaps at the same address: a thin bar, so the middle is green but
  // the square's corner area is sky.
  auto bar = std::make_shared<TriangleMesh>();
  Vec3 n{0, 0, -1};
  auto a = bar->add({-0.1f, -1, 0}, n), b = bar->add({0.1f, -1, 0}, n), c = bar->add({0.1f, 1, 0}, n),
       d = bar->add({-0.1f, 1, 0}, n);
  bar->triangle(a, c, b);
  bar->triangle(a, d, c);
  RgbaImage shot = draw(frameWith(bar, {0, 0, 0}));
  EXPECT_LT(pixel(shot, w() / 2, h() / 2).b, 80);
  // Inside where the square was, outside the bar: the sky.
  EXPECT_GT(pixel(shot, w() / 2 + h() / 10, h() / 2 + h() / 10).b, 200) << "no square left over";
}

}  // namespace
}  // namespace kt::gfx

#include "platform/render/mesh_visibility.h"

#include <gtest/gtest.h>

#include "platform/render/camera_math.h"

namespace kt::gfx {
namespace {

CameraMatrices camera(bool ortho) {
  CameraDesc c;
  c.position = {0, 0, -10};
  c.orthographic = ortho;
  return cameraMatrices(c, {1280, 720});
}

TEST(MeshVisibility, SpheresOutsideTheViewVolumeAreRejected) {
  const CameraMatrices m = camera(false);
  const Frustum f = frustumOf(m.viewProjection);
  struct Case {
    Vec3 centre;
    float radius;
    bool visible;
  } cases[] = {
      {{0, 0, 0}, 0.5f, true},      // straight ahead
      {{0, 0, -20}, 0.5f, false},   // behind the camera
      {{40, 0, 0}, 0.5f, false},    // far to the right
      {{9.5f, 0, 0}, 0.9f, true},   // its edge reaches into the view
      {{0, 0, 2000}, 0.5f, false},  // beyond the far plane
      {{0, 0, -10}, 0.5f, true},    // around the camera itself
  };
  for (const Case& c : cases) EXPECT_EQ(intersects(f, {c.centre, c.radius}), c.visible) << c.centre.x << "," << c.centre.z;
}

TEST(MeshVisibility, ScreenSizeShrinksWithDistanceOnlyForPerspective) {
  const CameraMatrices p = camera(false), o = camera(true);
  float nearR = projectedRadius(p.viewProjection, p.projection, {{0, 0, 10}, 0.5f}, 720);
  float farR = projectedRadius(p.viewProjection, p.projection, {{0, 0, 50}, 0.5f}, 720);
  EXPECT_GT(nearR, farR * 2.5f);
  // 60 degrees high at 20 units: 0.5 units is about 0.5 / 11.5 of half the screen's 360 px.
  EXPECT_NEAR(nearR, 0.5f / (20.f * 0.57735f) * 360.f, 1.5f);
  EXPECT_GT(projectedRadius(p.viewProjection, p.projection, {{0, 0, -9.8f}, 0.5f}, 720), 1e6f) << "touching the camera";
  float orthoNear = projectedRadius(o.viewProjection, o.projection, {{0, 0, 10}, 0.5f}, 720);
  float orthoFar = projectedRadius(o.viewProjection, o.projection, {{0, 0, 50}, 0.5f}, 720);
  EXPECT_NEAR(orthoNear, orthoFar, 1e-3f);
  EXPECT_NEAR(orthoNear, 0.5f / 5.f * 360.f, 0.5f);
}

TEST(MeshVisibility, DetailDropsWithScreenSizeAndBoundsCoverTheScaledCube) {
  EXPECT_EQ(detailFor(200), Detail::Full);
  EXPECT_EQ(detailFor(30), Detail::Mid);
  EXPECT_EQ(detailFor(5), Detail::Low);
  Sphere s = unitMeshBounds(Mat4::trs({1, 2, 3}, Quat::euler({0, 45, 0}), {2, 1, 1}));
  EXPECT_NEAR(s.centre.x, 1, 1e-5f);
  EXPECT_NEAR(s.centre.z, 3, 1e-5f);
  EXPECT_GE(s.radius, 1.f);  // half the longest side at least
}

}  // namespace
}  // namespace kt::gfx

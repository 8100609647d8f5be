/*
 * Checks the camera arithmetic without drawing: world points are projected to pixels, pixels are
 * turned back into rays, and viewports into pixel rectangles. Screen y runs downwards, while the
 * rows of a viewport rectangle count from the bottom.
 */
#include "platform/render/camera_math.h"

#include <gtest/gtest.h>

namespace kt::gfx {
namespace {

TEST(CameraMath, OrthoTenUnitsHighMapsYFiveToTheTopEdge) {
  CameraDesc c;
  c.orthographic = true;
  c.orthographicSize = 5;
  c.position = {0, 0, -10};
  Vec3 top = worldToScreen(c, {0, 5, 0}, 1280, 720);
  Vec3 bottom = worldToScreen(c, {0, -5, 0}, 1280, 720);
  // Half the visible width is the half height times the aspect ratio: 5 * 1280 / 720 is about 8.89
  // units, which must land on pixel 1280.
  Vec3 right = worldToScreen(c, {5.f * 1280 / 720, 0, 0}, 1280, 720);
  EXPECT_NEAR(top.y, 0, 1e-3);
  EXPECT_NEAR(bottom.y, 720, 1e-3);
  EXPECT_NEAR(top.x, 640, 1e-3);
  EXPECT_NEAR(right.x, 1280, 1e-2) << "+X is to the right on screen";
}

TEST(CameraMath, PerspectiveLooksAlongItsRotation) {
  CameraDesc c;
  c.position = {1, 2, 3};
  c.rotation = Quat::euler({0, 90, 0});  // facing +X
  Vec3 ahead = worldToScreen(c, {11, 2, 3}, 800, 600);
  EXPECT_NEAR(ahead.x, 400, 1e-2);
  EXPECT_NEAR(ahead.y, 300, 1e-2);
  EXPECT_GT(ahead.z, -1);
  EXPECT_LT(ahead.z, 1);
  Vec3 behind = worldToScreen(c, {-9, 2, 3}, 800, 600);
  EXPECT_FALSE(behind.z > -1 && behind.z < 1) << "points behind the camera are clipped";
}

TEST(CameraMath, ScreenRayHitsTheProjectedPoint) {
  CameraDesc c;
  c.position = {0, 3, -8};
  c.rotation = Quat::euler({20, 10, 0});
  c.viewport = {0.5f, 0, 0.5f, 1};
  Vec3 target{1.5f, 0.5f, 2};
  // A round trip: the ray through the projected pixel must point back at the target, with the
  // viewport's offset applied both ways.
  Vec3 s = worldToScreen(c, target, 1000, 500);
  Vec3 o, d;
  screenRay(c, {s.x, s.y}, 1000, 500, o, d);
  Vec3 toTarget = (target - o).normalized();
  EXPECT_GT(dot(toTarget, d), 0.99999f);
  EXPECT_GE(s.x, 500) << "the viewport covers the right half";
}

TEST(CameraMath, ViewportRectCountsRowsFromTheBottom) {
  PixelRect r = viewportPixels({0, 0, 1, 0.25f}, 800, 400);  // top quarter
  EXPECT_EQ(r.x, 0);
  // A quarter of 400 rows is 100, and the top quarter starts 400 - 100 = 300 rows above the
  // bottom.
  EXPECT_EQ(r.y, 300);
  EXPECT_EQ(r.w, 800);
  EXPECT_EQ(r.h, 100);
  PixelRect bad = viewportPixels({2, 2, 1, 1}, 800, 400);
  EXPECT_EQ(bad.w, 0);
}

TEST(CameraMath, InverseUndoesAMatrix) {
  Mat4 m = Mat4::trs({1, -2, 3}, Quat::euler({10, 20, 30}), {2, 3, 0.5f});
  // The uneven scale matters here: transposing the rotation part would undo a pure rotation but
  // not this matrix.
  Mat4 id = m * inverse(m);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1.f : 0.f, 1e-5f);
}

}  // namespace
}  // namespace kt::gfx

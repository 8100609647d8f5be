/*
 * Checks the chain that turns a finger on the screen into motion. A pixel offset becomes a stick
 * vector of length at most 1, the walker turns that vector and the camera yaw into velocity,
 * facing and animation, and a follow camera eases in behind a target. The stages are tested apart
 * with literal inputs, stepped by hand at 1/60 s. Walker and camera carry state between updates,
 * so the order of the calls matters.
 */
#include "platform/motion/walker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/motion/joystick.h"
#include "platform/motion/motion_math.h"

namespace kt::motion {
namespace {

TEST(Joystick, DeadZoneRescaleAndClamp) {
  struct Case { Vec2 offset; Vec2 want; } cases[] = {
      {{5, 0}, {0, 0}},          // inside the dead zone (0.15 of 80 px = 12 px)
      {{0, -80}, {0, 1}},        // full up (screen y grows down)
      {{200, 0}, {1, 0}},        // past the rim: clamped to 1
      {{-46, 0}, {-0.5f, 0}},    // (46/80 - 0.15) / 0.85 = 0.5
  };
  for (const Case& c : cases) {
    Vec2 v = stickFromOffset(c.offset, 80, 0.15f);
    EXPECT_NEAR(v.x, c.want.x, 1e-4f);
    EXPECT_NEAR(v.y, c.want.y, 1e-4f);
  }
  // The clamp works on the length, not on each axis: clamping x and y apart would give (1, 1) with
  // length 1.41.
  Vec2 diag = stickFromOffset({300, 300}, 80, 0.15f);
  EXPECT_NEAR(diag.length(), 1.f, 1e-4f);
  EXPECT_EQ(stickFromOffset({NAN, 0}, 80, 0.1f), (Vec2{}));
  EXPECT_EQ(stickFromOffset({10, 0}, 0, 0.1f), (Vec2{}));
}

TEST(Joystick, FloatingCentreKnobAndRelease) {
  Joystick j;
  j.drag({50, 50});  // drag without press: ignored
  EXPECT_FALSE(j.active());
  j.press({300, 400});
  j.drag({300, 200});
  EXPECT_EQ(j.centre(), (Vec2{300, 400}));
  EXPECT_NEAR(j.value().y, 1.f, 1e-5f);
  EXPECT_EQ(j.knob(), (Vec2{300, 320}));  // held at the rim
  j.release();
  EXPECT_EQ(j.value(), (Vec2{}));
}

TEST(Walker, MovesRelativeToCameraYaw) {
  // In the last case the camera faces -Z at yaw 180, so pulling the stick back walks toward +Z.
  struct Case { Vec2 stick; float cameraYaw; Vec3 wantDir; } cases[] = {
      {{0, 1}, 0, {0, 0, 1}},
      {{0, 1}, 90, forwardFromYaw(90)},
      {{1, 0}, 0, rightFromYaw(0)},
      {{1, 0}, 90, rightFromYaw(90)},
      {{0, -1}, 180, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    Walker w;
    // One simulated second, enough to reach run speed and finish turning.
    for (int i = 0; i < 60; ++i) w.update(c.stick, c.cameraYaw, 1.f / 60.f);
    Vec3 v = w.velocity();
    EXPECT_NEAR(v.length(), w.settings().runSpeed, 1e-3f);
    EXPECT_GT(dot(v.normalized(), c.wantDir), 0.999f) << c.cameraYaw;
    EXPECT_NEAR(deltaAngle(w.yaw(), yawOf(c.wantDir)), 0.f, 0.5f);
    EXPECT_TRUE(w.animation().isWalking);
  }
}

TEST(Walker, SmoothsStartAndStopAndWalksSlowlyOnASmallPush) {
  Walker w;
  w.update({0, 1}, 0, 1.f / 60.f);
  EXPECT_LT(w.velocity().length(), w.settings().runSpeed);  // accelerates, no jump
  for (int i = 0; i < 60; ++i) w.update({0, 0.35f}, 0, 1.f / 60.f);
  EXPECT_NEAR(w.velocity().length(), 1.f, 1e-3f);  // half of walk speed at half the run threshold
  for (int i = 0; i < 60; ++i) w.update({}, 0, 1.f / 60.f);
  EXPECT_FALSE(w.animation().isWalking);
  EXPECT_EQ(w.animation().speed, 0.f);
  w.update({NAN, 1}, NAN, NAN);
  EXPECT_TRUE(finite(w.velocity()));
}

TEST(FollowCamera, TrailsBehindAndAboveWithSmoothing) {
  FollowCamera cam;
  cam.update({0, 0, 0}, 0, 1.f / 60.f);  // first update places it at once
  EXPECT_EQ(cam.position(), (Vec3{0, 2.5f, -5}));
  cam.update({0, 0, 10}, 0, 1.f / 60.f);
  // A camera fixed rigidly to the target would be at z = 10 - 5 = 5 already.
  EXPECT_LT(cam.position().z, 5.f);  // lags behind a jump
  for (int i = 0; i < 300; ++i) cam.update({0, 0, 10}, 90, 1.f / 60.f);
  // Same offset as at yaw 0: 5 back along the facing and 2.5 up.
  Vec3 behind = Vec3{0, 0, 10} - forwardFromYaw(90) * 5.f + Vec3{0, 2.5f, 0};
  EXPECT_LT(distance(cam.position(), behind), 0.01f);
  EXPECT_NEAR(cam.yaw(), 90.f, 0.01f);
  // The camera's rotation looks at the target.
  Vec3 view = cam.rotation().rotate({0, 0, 1});
  EXPECT_GT(dot(view, (cam.lookAt() - cam.position()).normalized()), 0.999f);
}

}  // namespace
}  // namespace kt::motion

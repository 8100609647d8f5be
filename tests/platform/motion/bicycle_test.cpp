/*
 * Rides a simulated bicycle with fixed inputs for some seconds and checks the state it ends in.
 * The tests go through ride(), which repeats one input at 60 steps a second, so speed, lean and
 * yaw build up over many small updates. State carries over between calls on the same bicycle,
 * which makes the order of rides within a test matter. Most limits are ranges, because the exact
 * values depend on tuning.
 */
#include "platform/motion/bicycle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/motion/motion_math.h"

namespace kt::motion {
namespace {

constexpr float kDt = 1.f / 60.f;

// The input does not change during a ride, so a button set in it counts as held for the whole
// time. Passing kDt as the duration gives exactly one update, which is how the tests press a
// button once.
void ride(Bicycle& b, const BicycleControlHub& hub, float seconds, const BicycleGround& ground = {}) {
  for (float t = 0; t < seconds; t += kDt) b.update(hub, kDt, ground);
}

TEST(Bicycle, PedallingSpeedsUpAndTurnsTheCranks) {
  Bicycle b({}, {0, 0, 0}, 0);
  ride(b, {.Vertical = 1}, 4);
  EXPECT_GT(b.state().speed, 6.f);
  EXPECT_LE(b.state().speed, 7.01f);
  EXPECT_GT(b.state().position.z, 10.f);  // forward is +z at yaw 0
  EXPECT_GT(b.state().cadenceRpm, 60.f);
  ride(b, {}, 1);
  EXPECT_EQ(b.state().cadenceRpm, 0.f);  // coasting freewheels
  EXPECT_GT(b.state().speed, 3.f);
  // The speed must be exactly zero after braking: the brake may not leave a crawl or push the
  // bicycle backwards.
  ride(b, {.rearBrakeOn = true}, 2);
  EXPECT_EQ(b.state().speed, 0.f);
}

TEST(Bicycle, LeansIntoATurnAndRestartsUpright) {
  Bicycle b({}, {0, 0, 0}, 0);
  // Differs from the starting pose in both place and heading, so the two kinds of restart cannot
  // be mistaken for each other.
  b.setRestartPoint({3, 0, 4}, 90);
  ride(b, {.Vertical = 1}, 3);
  float yaw0 = b.state().yawDeg;
  ride(b, {.Vertical = 1, .Horizontal = 1}, 1);
  EXPECT_GT(b.state().leanDeg, 5.f);          // leaning right in a right turn
  EXPECT_LE(b.state().leanDeg, 30.f);         // never past the limit: it does not fall
  EXPECT_LT(deltaAngle(yaw0, b.state().yawDeg), -20.f);  // turned right: yaw went down
  Vec3 right = rightFromYaw(yaw0);
  // Checks the lean in space and not just its sign: a point one unit above the bicycle's origin
  // must move towards the right as it was before the turn.
  EXPECT_GT(dot(b.transform().transformPoint({0, 1, 0}) - b.state().position, right), 0.05f);
  ride(b, {.Vertical = 1, .Horizontal = -1}, 2);
  EXPECT_LT(b.state().leanDeg, -5.f);

  // The one update that restarts must not also move the bicycle, or the exact comparisons below
  // would fail.
  ride(b, {.restartBike = true}, kDt);
  EXPECT_EQ(b.state().position, (Vec3{3, 0, 4}));
  EXPECT_EQ(b.state().leanDeg, 0.f);
  EXPECT_EQ(b.state().speed, 0.f);
  EXPECT_FLOAT_EQ(b.state().yawDeg, 90.f);

  ride(b, {.fullRestartBike = true}, kDt);
  EXPECT_EQ(b.state().position, (Vec3{0, 0, 0}));
  ride(b, {.Vertical = 1}, 1);
  // After riding away, a plain restart goes to the origin and not to {3, 0, 4}, so the full
  // restart also cleared the stored point.
  ride(b, {.restartBike = true}, kDt);  // the start is the restart point again
  EXPECT_EQ(b.state().position, (Vec3{0, 0, 0}));
}

TEST(Bicycle, ReverseTogglesOncePerPressAndBacksUpSlowly) {
  Bicycle b({}, {0, 0, 0}, 0);
  ride(b, {.Vertical = 1, .reverse = true}, 3);  // held: one toggle only
  EXPECT_TRUE(b.state().reverseGear);
  EXPECT_LT(b.state().speed, 0.f);
  EXPECT_GE(b.state().speed, -1.51f);
  // One step with the button released is needed, because only a change from released to pressed
  // toggles the gear.
  ride(b, {.Vertical = 1, .reverse = false}, kDt);
  ride(b, {.Vertical = 1, .reverse = true}, kDt);
  EXPECT_FALSE(b.state().reverseGear);
  Bicycle back({}, {0, 0, 0}, 0);
  ride(back, {.Vertical = -1}, 2);  // pedalling backwards also backs up
  EXPECT_LT(back.state().position.z, 0.f);
}

TEST(Bicycle, SlopesSlowClimbsAndBadInputIsHarmless) {
  Bicycle flat({}, {}, 0), hill({}, {}, 0);
  // The normal of ground that rises towards +z tips towards -z. A slope of 0.15 is about 8.5
  // degrees, hence the pitch of more than 5 expected below.
  BicycleGround uphill{1.f, Vec3{0, 1, -0.15f}.normalized()};  // rises towards +z
  ride(flat, {.Vertical = 1}, 3);
  ride(hill, {.Vertical = 1}, 3, uphill);
  EXPECT_LT(hill.state().speed, flat.state().speed);
  EXPECT_GT(hill.state().pitchDeg, 5.f);
  // Height comes straight from the ground passed in, not from the distance climbed.
  EXPECT_EQ(hill.state().position.y, 1.f);

  Bicycle b({}, {}, 0);
  // Bad input, time step, ground height and a zero-length normal all arrive at once. A NaN that
  // got into the state would stay there and still show after the next update.
  b.update({.Vertical = NAN, .Horizontal = INFINITY}, NAN, {NAN, {0, 0, 0}});
  b.update({.Vertical = 1}, 1e9f);
  EXPECT_TRUE(finite(b.state().position));
  EXPECT_TRUE(std::isfinite(b.state().speed));
}

}  // namespace
}  // namespace kt::motion

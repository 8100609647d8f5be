/*
 * Tests steering along a list of points and turning player input into the same kind of vehicle
 * control. For the route, a small car model closes the loop: the follower reads the pose and
 * returns a control, the car applies it for a sixtieth of a second, and the new pose goes back in.
 * The input tests need no car and pass the speed in directly. The input mapper smooths over time,
 * so several of them repeat an input before reading the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/motion/drive_input.h"
#include "platform/motion/motion_math.h"
#include "platform/motion/route_follower.h"

namespace kt::motion {
namespace {

// A plain kinematic car, enough to close the loop on the route follower.
struct TestCar {
  VehiclePose pose;
  void step(VehicleControl c, float dt) {
    constexpr float accel = 6, brake = 10, drag = 0.05f, wheelbase = 2.5f, maxWheel = 35;
    float a = c.throttle * accel - drag * pose.speed;
    // The brake works against the direction of travel, so it also slows a car rolling backwards.
    if (c.brake > 0) a -= std::copysign(c.brake * brake, pose.speed);
    pose.speed += a * dt;
    // Turn rate of a two-axle vehicle: speed over wheelbase times the tangent of the wheel angle.
    // At 10 m/s and full lock that is 4 * 0.7 = 2.8 radians a second; a standing car does not
    // turn.
    float yawRate = pose.speed / wheelbase * std::tan(c.steer * maxWheel * kDegToRad);
    pose.yawDeg = wrapDeg(pose.yawDeg - yawRate * dt * kRadToDeg);  // positive steer turns right
    pose.position += forwardFromYaw(pose.yawDeg) * (pose.speed * dt);
  }
};

std::vector<Vec3> squareLoop() {
  // The car starts on the last point facing +z, so the first target lies straight ahead and the
  // first three legs run around the square before it comes back.
  return {{0, 0, 40}, {40, 0, 40}, {40, 0, 0}, {0, 0, 0}};
}

TEST(RouteFollower, DrivesASquareLoopReachingEveryPointInOrder) {
  RouteFollower follower(squareLoop());
  TestCar car;
  car.pose.position = {0, 0, 0};
  std::vector<std::size_t> order;
  float slowest = 1e9f, fastest = 0;
  // The limit of 90 simulated seconds ends the test if the follower gets lost and does not finish
  // its two laps.
  for (int i = 0; i < 60 * 90 && follower.lapsCompleted() < 2; ++i) {
    std::size_t before = follower.targetIndex();
    VehicleControl c = follower.update(car.pose);
    ASSERT_LE(std::fabs(c.steer), 1.f);
    ASSERT_GE(c.brake, 0.f);
    // The index moves on inside update(), so the value read beforehand is the point just reached.
    if (follower.targetIndex() != before) order.push_back(before);
    car.step(c, 1.f / 60.f);
    // The first ten seconds are left out, because pulling away from rest would count as the
    // slowest speed and make the corner check pass for nothing.
    if (i > 600) { slowest = std::min(slowest, car.pose.speed); fastest = std::max(fastest, car.pose.speed); }
  }
  EXPECT_EQ(follower.lapsCompleted(), 2);
  ASSERT_GE(order.size(), 8u);
  // Two laps of four points must read 0, 1, 2, 3, 0, 1, 2, 3; a skipped or repeated point shifts
  // the rest.
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i % 4);
  EXPECT_GT(fastest, 9.f);   // cruises on the straights
  EXPECT_LT(slowest, 8.f);   // and slows for the right-angle corners
}

TEST(RouteFollower, OpenRouteStopsAtTheEnd) {
  RouteFollowerSettings s;
  s.loop = false;
  RouteFollower follower({{0, 0, 20}, {20, 0, 20}}, s);
  TestCar car;
  for (int i = 0; i < 60 * 30; ++i) car.step(follower.update(car.pose), 1.f / 60.f);
  EXPECT_TRUE(follower.finished());
  // The brake of this simple car changes sign with the speed, so it swings around zero by up to 10
  // / 60 = 0.17 a step and does not rest exactly on it.
  EXPECT_NEAR(car.pose.speed, 0.f, 0.5f);
  EXPECT_EQ(follower.update(car.pose), (VehicleControl{0, 1, 0}));
}

TEST(RouteFollower, EmptyOrBrokenInputOnlyBrakes) {
  RouteFollower empty({});
  EXPECT_TRUE(empty.finished());
  EXPECT_EQ(empty.update({}), (VehicleControl{0, 1, 0}));
  // A point that is not finite is dropped when the route is taken over, and the good one stays
  // usable.
  RouteFollower f({{0, 0, 10}, {NAN, 0, 0}});
  EXPECT_EQ(f.route().size(), 1u);
  VehiclePose bad;
  bad.position = {NAN, 0, 0};
  // With an unusable pose no steering can be worked out, so the answer is full brake with no
  // throttle or steering.
  EXPECT_EQ(f.update(bad), (VehicleControl{0, 1, 0}));
}

TEST(DriveInput, KeysTouchZonesAndAutoAccelerate) {
  // One mapper is used throughout, so the steering reached in one step is where the next one
  // starts.
  DriveInputMapper m;
  VehicleControl c{};
  // Arrow keys and letters may be mixed. The intent is held for a second because steering needs
  // time to reach full lock.
  for (int i = 0; i < 60; ++i) c = m.update(intentFromKeys({.up = true, .d = true}), 5, 1.f / 60.f);
  EXPECT_FLOAT_EQ(c.throttle, 1);
  EXPECT_FLOAT_EQ(c.steer, 1);
  c = m.update(intentFromKeys({}), 5, 1.f / 60.f);
  EXPECT_GT(c.steer, 0.8f);  // smoothed, not snapped back
  c = m.update(intentFromKeys({.s = true}), 5, 1.f / 60.f);
  EXPECT_EQ(c.brake, 1);     // "back" while rolling forward brakes
  EXPECT_EQ(c.throttle, 0);
  // The same intent as the brake above, but at speed 0 it means reverse.
  for (int i = 0; i < 60; ++i) c = m.update(intentFromKeys({.down = true}), 0, 1.f / 60.f);
  EXPECT_FLOAT_EQ(c.throttle, -1);  // and reverses once stopped

  TouchDriveLayout layout;
  // Both fingers are low on the screen: the one at x = 0.1 steers left and the one at 0.9 drives
  // forward. Two zones must work at once.
  Vec2 fingers[] = {{0.1f, 0.8f}, {0.9f, 0.8f}};
  DriveIntent t = intentFromTouches(layout, fingers);
  EXPECT_TRUE(t.left && t.forward && !t.right && !t.back);

  DriveInputMapper kid({.autoAccelerate = true});
  for (int i = 0; i < 60; ++i) c = kid.update({}, 2, 1.f / 60.f);
  EXPECT_FLOAT_EQ(c.throttle, 1);
  // Backing still wins over the automatic throttle, so there is a way to stop.
  c = kid.update({.back = true}, 2, 1.f / 60.f);
  EXPECT_EQ(c.brake, 1);
}

}  // namespace
}  // namespace kt::motion

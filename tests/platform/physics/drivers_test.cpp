/*
 * Checks the two sources of vehicle controls without a physics world. One eases held buttons into
 * steering over time, the other picks steering, throttle and brake from a route, a pose and the
 * current speed. Both keep state between updates, so several tests feed a sequence of calls and
 * check the last result.
 */
#include <gtest/gtest.h>

#include "platform/physics/ai_driver.h"
#include "platform/physics/car_input.h"

namespace kt::phys {
namespace {

TEST(CarInput, PedalsActAtOnceSteeringEasesIn) {
  CarInput in(ControlMode::Touch);
  DriveButtons held;
  held.forward = true;
  held.right = true;
  VehicleControl c = in.update(held, 0.1f);
  EXPECT_EQ(c.throttle, 1.f);
  // 0.3 after 0.1 s is a rate of 3 per second; ten more updates would add 3, so the value must
  // stop at 1.
  EXPECT_NEAR(c.steer, 0.3f, 1e-5f);
  for (int i = 0; i < 10; ++i) c = in.update(held, 0.1f);
  EXPECT_EQ(c.steer, 1.f);
  held = {};
  c = in.update(held, 0.f);  // paused: steering holds
  EXPECT_EQ(c.steer, 1.f);
  c = in.update(held, 1.f);
  EXPECT_EQ(c.steer, 0.f);
  EXPECT_EQ(c.throttle, 0.f);
}

TEST(CarInput, KeyboardSteersFasterThanTouch) {
  DriveButtons held;
  held.left = true;
  CarInput keys(ControlMode::Keyboard), touch(ControlMode::Touch);
  // Left is negative, so the faster steering gives the smaller number.
  EXPECT_LT(keys.update(held, 0.05f).steer, touch.update(held, 0.05f).steer);
}

Pose at(Vec3 p) { return {p, {}}; }

TEST(AiDriver, SteersTowardTheNextWaypoint) {
  AiRoute r;
  r.waypoints = {{-10, 0, 10}, {-10, 0, 50}};  // ahead and to the right (-X)
  AiDriver ai(r);
  VehicleControl c = ai.update(at({0, 0, 0}), 0);
  EXPECT_GT(c.steer, 0.5f);
  EXPECT_EQ(c.throttle, 1.f);
  r.waypoints = {{10, 0, 10}};
  ai.setRoute(r);
  EXPECT_LT(ai.update(at({0, 0, 0}), 0).steer, -0.5f);
}

TEST(AiDriver, FinishesAtTheEndOrLoops) {
  AiRoute r;
  r.waypoints = {{0, 0, 10}, {0, 0, 20}};
  AiDriver once(r);
  // One unit short of the waypoint already counts as reached, so the target moves on to index 1.
  once.update(at({0, 0, 9}), 5);
  EXPECT_EQ(once.target(), 1u);
  VehicleControl c = once.update(at({0, 0, 19}), 5);
  EXPECT_TRUE(once.finished());
  EXPECT_EQ(c.brake, 1.f);
  r.loop = true;
  AiDriver loop(r);
  loop.update(at({0, 0, 9}), 5);
  loop.update(at({0, 0, 19}), 5);
  EXPECT_FALSE(loop.finished());
  EXPECT_EQ(loop.target(), 0u);
  EXPECT_EQ(loop.laps(), 1u);
}

TEST(AiDriver, DisabledOrEmptyHoldsTheBrake) {
  AiRoute r;
  r.waypoints = {{0, 0, 10}};
  AiDriver ai(r);
  ai.setEnabled(false);
  VehicleControl c = ai.update(at({}), 0);
  EXPECT_EQ(c.throttle, 0.f);
  EXPECT_EQ(c.brake, 1.f);
  AiDriver empty;
  EXPECT_EQ(empty.update(at({}), 0).brake, 1.f);
}

TEST(AiDriver, SlowsForASharpBend) {
  AiRoute r;
  r.waypoints = {{0, 0, 10}, {20, 0, 10}};
  r.cruiseSpeed = 10;
  r.cornerSpeed = 4;
  AiDriver ai(r);
  // Speed 9 is under the cruise speed of 10, so only the right-angle bend ahead, with its corner
  // speed of 4, can call for the brake.
  VehicleControl c = ai.update(at({0, 0, 0}), 9);
  EXPECT_EQ(c.throttle, 0.f);
  EXPECT_GT(c.brake, 0.f);
}

}  // namespace
}  // namespace kt::phys

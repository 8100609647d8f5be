/*
 * Drives a full vehicle on a wide flat ground and checks speed limits, steering, stability,
 * self-righting and how it meets zones and kerbs. The fixture creates the ground and the car, then
 * lets the suspension settle, so tests start from rest. Controls set on the car persist while
 * run() steps the world and gathers its events into one log. Motion is judged from pose and speed,
 * zone crossings from the log.
 */
#include "platform/physics/vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "event_log.h"

namespace kt::phys {
namespace {

constexpr std::uint64_t kGround = 1, kCar = 2, kZone = 3, kFlat = 4;

// Height of the body's own up axis in the world: 1 when upright, 0 on its side, -1 upside down.
float upness(const Pose& p) { return p.rotation.rotate({0, 1, 0}).y; }

class VehicleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BodyDesc g;
    g.shapes = {Shape3::box({500, 0.5f, 500})};
    g.pose.position = {0, -0.5f, 0};
    g.user = kGround;
    world.create(g);
    VehicleDesc d;
    d.pose.position = {0, 1, 0};
    d.user = kCar;
    car = std::make_unique<Vehicle>(world, d);
    run(1.5f);  // settle on the suspension
  }
  // The callback runs before each step, so controls it sets act in that step, while values it
  // reads are from the step before. The last step's result is therefore not sampled.
  void run(float seconds, const std::function<void()>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (each) each();
      world.step(1.f / 60.f);
      log.add(world.events());
    }
  }
  World3D world;
  std::unique_ptr<Vehicle> car;
  test::EventLog log;
};

TEST_F(VehicleTest, SettlesUprightOnAllWheels) {
  EXPECT_GT(upness(car->pose()), 0.99f);
  for (int i = 0; i < Vehicle::kWheels; ++i) EXPECT_TRUE(car->wheel(i).onGround) << i;
  EXPECT_NEAR(car->speed(), 0.f, 0.05f);
  // Wheels sit under the chassis corners: front ones ahead (+Z).
  EXPECT_GT(car->wheel(0).pose.position.z, car->pose().position.z);
  EXPECT_LT(car->wheel(2).pose.position.z, car->pose().position.z);
}

TEST_F(VehicleTest, AcceleratesToTheCappedSpeed) {
  for (float cap : {5.f, 10.f, 20.f}) {
    car->setMaxSpeed(cap);
    car->setControl({1, 0, 0});
    float top = 0;
    // The peak is kept as well as the final speed, because an overshoot that settles back would
    // pass a check at the end alone.
    run(8, [&] { top = std::max(top, car->speed()); });
    EXPECT_NEAR(car->speed(), cap, 0.05f * cap + 0.2f) << cap;
    EXPECT_LT(top, cap + 0.1f) << cap;
    car->place({{0, 1, 0}, {}});
  }
}

TEST_F(VehicleTest, SpeedValueZeroStopsTheCar) {
  car->setControl({1, 0, 0});
  run(4);
  ASSERT_GT(car->speed(), 5.f);
  car->setMaxSpeed(0);
  run(3);
  EXPECT_LT(std::fabs(car->speed()), 0.1f);
  // Second look after stopping: a car that creeps slowly could pass the speed check but not this
  // one.
  Vec3 at = car->pose().position;
  run(2);
  EXPECT_LT(distance(at, car->pose().position), 0.05f);
}

TEST_F(VehicleTest, FreezeHoldsTheBodyStill) {
  car->setControl({1, 0, 0.5f});
  run(2);
  car->freeze();
  Pose held = car->pose();
  run(2);
  EXPECT_TRUE(car->frozen());
  EXPECT_EQ(car->maxSpeed(), 0.f);
  EXPECT_LT(distance(held.position, car->pose().position), 1e-3f);
}

TEST_F(VehicleTest, SteeringRightTurnsTowardMinusX) {
  car->setControl({1, 0, 1});
  run(2);
  EXPECT_LT(car->pose().position.x, -0.5f);
}

TEST_F(VehicleTest, SharpTurnAtTopSpeedDoesNotFlip) {
  car->setMaxSpeed(20);
  car->setControl({1, 0, 0});
  run(6);
  ASSERT_GT(car->speed(), 18.f);
  float lowest = 1;
  float steer = 1;
  run(6, [&] {
    car->setControl({1, 0, steer});
    lowest = std::min(lowest, upness(car->pose()));
  });
  // The next callback reads this, so the steering input goes from full right to full left in one
  // step.
  steer = -1;  // and a sudden swerve the other way
  run(3, [&] {
    car->setControl({1, 0, steer});
    lowest = std::min(lowest, upness(car->pose()));
  });
  // 0.9 allows a tilt of about 26 degrees. The reset count must stay 0 too, so that being upright
  // is not the work of a reset.
  EXPECT_GT(lowest, 0.9f);
  EXPECT_EQ(car->resets(), 0);
}

TEST_F(VehicleTest, RightsItselfWhenUpsideDown) {
  car->place({{0, 2, 0}, Quat::axisAngle({0, 0, 1}, 180)});
  run(5);
  EXPECT_GT(upness(car->pose()), 0.95f);
  car->setControl({1, 0, 0});
  run(2);
  EXPECT_GT(car->speed(), 3.f);
}

TEST_F(VehicleTest, RightsItselfWhenOnItsSide) {
  car->place({{0, 1.5f, 0}, Quat::axisAngle({0, 0, 1}, 90)});
  run(5);
  EXPECT_GT(upness(car->pose()), 0.95f);
}

TEST_F(VehicleTest, ZonesOnTheRoadDoNotSinkTheCar) {
  // A flat zone lies on the road; a tall one reaches up into the chassis.
  BodyDesc flat;
  // This zone ends at y = 0.1, low enough for the chassis to pass above it, so it must raise no
  // enter; the tall one spans 0 to 1.5.
  flat.shapes = {Shape3::box({5, 0.05f, 3})};
  flat.pose.position = {0, 0.05f, 15};
  flat.trigger = true;
  flat.user = kFlat;
  world.create(flat);
  BodyDesc tall;
  tall.shapes = {Shape3::box({5, 0.75f, 1})};
  tall.pose.position = {0, 0.75f, 30};
  tall.trigger = true;
  tall.user = kZone;
  world.create(tall);
  float ride = car->pose().position.y;
  float lowest = ride;
  car->setControl({1, 0, 0});
  run(6, [&] { lowest = std::min(lowest, car->pose().position.y); });
  // The tall zone ends at z = 31, so the car must be well past it before its exit is counted.
  ASSERT_GT(car->pose().position.z, 35.f);
  EXPECT_GT(lowest, ride - 0.1f);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kCar), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kCar), 1);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kFlat, kCar), 0);
}

TEST_F(VehicleTest, DrivesOverAKerb) {
  BodyDesc kerb;
  // Half sizes: the kerb is 0.15 high and 0.6 deep, its far edge at z = 10.3.
  kerb.shapes = {Shape3::box({5, 0.075f, 0.3f})};
  kerb.pose.position = {0, 0.075f, 10};
  world.create(kerb);
  car->setMaxSpeed(5);
  car->setControl({1, 0, 0});
  run(6);
  EXPECT_GT(car->pose().position.z, 14.f);
  EXPECT_GT(upness(car->pose()), 0.95f);
}

TEST_F(VehicleTest, BadControlValuesAreClamped) {
  // NaN becomes 0 rather than a limit, 5 is cut to 1 and -7 to -1.
  car->setControl({NAN, 5, -7});
  VehicleControl c = car->control();
  EXPECT_EQ(c.throttle, 0.f);
  EXPECT_EQ(c.brake, 1.f);
  EXPECT_EQ(c.steer, -1.f);
  car->setMaxSpeed(NAN);
  EXPECT_EQ(car->maxSpeed(), 10.f);
}

}  // namespace
}  // namespace kt::phys

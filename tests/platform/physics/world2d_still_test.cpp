// A 2D world where nothing moves by physics takes no solver step: what it still owes then,
// and that bodies which do move by physics, added or set going later, move again.
#include <gtest/gtest.h>

#include "event_log.h"
#include "platform/physics/world2d.h"

namespace kt::phys {
namespace {

constexpr std::uint64_t kZone = 1, kTile = 2, kFloor = 3, kBall = 4;

struct StillWorld : ::testing::Test {
  World2D world;
  test::EventLog log;
  BodyId make(BodyType2 type, Collider2 c, Vec2 at, std::uint64_t user) {
    Body2Desc d;
    d.type = type;
    d.colliders = {c};
    d.position = at;
    d.user = user;
    return world.create(d);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      world.step(kFixedStep);
      log.add(world.events());
    }
  }
};

TEST_F(StillWorld, MovedTileSetGoingGlidesThroughAZoneThenStopsWhenDragged) {
  make(BodyType2::Static, Collider2::box({1, 1}, true), {0, 0}, kZone);
  BodyId tile = make(BodyType2::Moved, Collider2::box({0.3f, 0.3f}), {-3, 0}, kTile);
  steps(10);
  world.setVelocity(tile, {3, 0});
  steps(100);  // 2 s at 3 a second: from -3 to 3, in and out of the zone
  EXPECT_NEAR(world.position(tile).x, 3.f, 1e-3f);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kTile), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kTile), 1);
  world.setPosition(tile, {0, 0});  // a drag stops it where it is put
  steps(30);
  EXPECT_NEAR(world.position(tile).x, 0.f, 1e-5f);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kTile), 2);
}

TEST_F(StillWorld, BallAddedAfterAStillStretchFallsLandsAndLeavesTheWorldStillAgain) {
  make(BodyType2::Static, Collider2::box({5, 0.2f}), {0, -4}, kFloor);
  make(BodyType2::Static, Collider2::box({1, 0.5f}, true), {0, 0}, kZone);
  BodyId tile = make(BodyType2::Moved, Collider2::box({0.3f, 0.3f}), {-3, -3.5f}, kTile);
  for (int i = 0; i < 60; ++i) {  // dragged along the floor with nothing falling
    world.setPosition(tile, {-3.f + 0.05f * static_cast<float>(i), -3.5f});
    steps(1);
  }
  EXPECT_EQ(log.count(EventKind::ContactEnter), 0) << "a dragged tile passes through the floor";
  BodyId ball = make(BodyType2::Dynamic, Collider2::circle(0.2f), {0, 4}, kBall);
  steps(240);
  EXPECT_NEAR(world.position(ball).y, -3.6f, 0.05f) << "resting on the floor";
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kBall), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kBall), 1);
  EXPECT_EQ(log.count(EventKind::ContactEnter, kFloor, kBall) + log.count(EventKind::ContactEnter, kBall, kFloor), 1);
  world.destroy(ball);
  world.setPosition(tile, {0, 0});
  steps(2);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kTile), 1) << "zones still see a drag once the ball is gone";
}

}  // namespace
}  // namespace kt::phys

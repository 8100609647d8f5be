#include "platform/physics/world2d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "event_log.h"

namespace kt::phys {
namespace {

constexpr std::uint64_t kZone = 1, kTile = 2, kFloor = 3, kBall = 4;

class World2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Body2Desc z;
    z.colliders = {Collider2::box({1, 1}, true)};
    z.user = kZone;
    zone = world.create(z);
    Body2Desc t;
    t.type = BodyType2::Moved;
    t.position = {-5, 0};
    t.colliders = {Collider2::box({0.3f, 0.3f})};
    t.user = kTile;
    tile = world.create(t);
    ASSERT_TRUE(zone.valid() && tile.valid());
  }
  void drag(Vec2 from, Vec2 to, int frames) {
    for (int i = 1; i <= frames; ++i) {
      float f = static_cast<float>(i) / static_cast<float>(frames);
      world.setPosition(tile, from + (to - from) * f);
      frame();
    }
  }
  void frame(float dt = 1.f / 60.f) {
    world.step(dt);
    log.add(world.events());
  }
  World2D world;
  BodyId zone, tile;
  test::EventLog log;
};

TEST_F(World2DTest, DragInAndOutGivesEnterThenExitOnce) {
  drag({-5, 0}, {5, 0}, 120);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kTile), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kTile), 1);
  EXPECT_LT(log.first(EventKind::TriggerEnter, kZone, kTile), log.first(EventKind::TriggerExit, kZone, kTile));
}

TEST_F(World2DTest, DroppedTileLeftToSleepStillGetsItsExit) {
  drag({-5, 0}, {0, 0}, 30);
  for (int i = 0; i < 300; ++i) frame();  // long enough for the body to fall asleep
  drag({0, 0}, {0, 5}, 10);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kTile), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kTile), 1);
}

TEST_F(World2DTest, JumpsInAndOutByPositionAlone) {
  for (int pass = 0; pass < 2; ++pass) {
    world.setPosition(tile, {0, 0});
    frame(kFixedStep);
    world.setPosition(tile, {-5, 0});
    frame(kFixedStep);
  }
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kTile), 2);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kTile), 2);
}

TEST_F(World2DTest, DisabledTileRaisesNothing) {
  world.setEnabled(tile, false);
  drag({-5, 0}, {5, 0}, 60);
  EXPECT_EQ(log.count(EventKind::TriggerEnter), 0);
}

TEST_F(World2DTest, DisablingInsideForgetsTheOverlapSilently) {
  drag({-5, 0}, {0, 0}, 30);
  ASSERT_EQ(log.count(EventKind::TriggerEnter, kZone, kTile), 1);
  world.setEnabled(tile, false);
  drag({0, 0}, {5, 0}, 30);
  drag({5, 0}, {0, 0}, 30);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kTile), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kTile), 0);
}

TEST_F(World2DTest, MovedTileIsNotPushedByTheBoard) {
  Body2Desc board;
  board.colliders = {Collider2::box({1, 1})};
  board.position = {0, 3};
  world.create(board);
  world.setPosition(tile, {0.2f, 3});
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_NEAR(world.position(tile).x, 0.2f, 1e-4f);
  EXPECT_NEAR(world.position(tile).y, 3.f, 1e-4f);
}

TEST_F(World2DTest, FallingBallPassesZoneAndLandsOnce) {
  Body2Desc floor;
  floor.colliders = {Collider2::box({5, 0.2f})};
  floor.position = {10, -4};
  floor.user = kFloor;
  world.create(floor);
  Body2Desc ball;
  ball.type = BodyType2::Dynamic;
  ball.colliders = {Collider2::circle(0.2f)};
  ball.position = {10, 4};
  ball.user = kBall;
  world.create(ball);
  Body2Desc z;
  z.colliders = {Collider2::box({1, 0.5f}, true)};
  z.position = {10, 0};
  z.user = kZone;
  world.create(z);
  for (int i = 0; i < 240; ++i) frame();
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kBall), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kBall), 1);
  EXPECT_EQ(log.count(EventKind::ContactEnter), 1);
}

TEST_F(World2DTest, TimeScaleZeroFreezesAFallingBody) {
  Body2Desc ball;
  ball.type = BodyType2::Dynamic;
  ball.colliders = {Collider2::circle(0.2f)};
  ball.position = {20, 4};
  BodyId b = world.create(ball);
  for (int i = 0; i < 60; ++i) frame(0);
  EXPECT_EQ(world.position(b), (Vec2{20, 4}));
}

TEST_F(World2DTest, PointTestReturnsTopmost) {
  Body2Desc low, high;
  low.colliders = {Collider2::box({1, 1}, false, 1)};
  low.position = {20, 0};
  low.user = 100;
  high.colliders = {Collider2::circle(0.5f, false, 5)};
  high.position = {20.5f, 0};
  high.user = 200;
  world.create(high);
  world.create(low);  // created later, but lower
  auto hit = world.pointTest({20.5f, 0.2f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 200u);
  EXPECT_EQ(hit->order, 5);
  EXPECT_NEAR(hit->distance, 0.2f, 1e-4f);
  EXPECT_EQ(hit->point, (Vec2{20.5f, 0.2f}));
  auto lowOnly = world.pointTest({19.2f, 0.9f});
  ASSERT_TRUE(lowOnly);
  EXPECT_EQ(lowOnly->user, 100u);
  EXPECT_FALSE(world.pointTest({30, 0}));
}

TEST_F(World2DTest, PointTestCanSkipZones) {
  auto withZone = world.pointTest({0.5f, 0.5f});
  ASSERT_TRUE(withZone);
  EXPECT_EQ(withZone->user, kZone);
  EXPECT_FALSE(world.pointTest({0.5f, 0.5f}, false));
}

TEST_F(World2DTest, PolygonsAreCheckedBeforeUse) {
  struct Case {
    const char* what;
    std::vector<Vec2> points;
    bool ok;
  };
  for (const Case& c : {Case{"triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
                        Case{"collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
                        Case{"two points", {{0, 0}, {1, 0}}, false},
                        Case{"duplicates", {{0, 0}, {0, 0}, {0, 0}, {1e-4f, 0}}, false},
                        Case{"nine points", std::vector<Vec2>(9, Vec2{1, 1}), false},
                        Case{"not finite", {{0, 0}, {NAN, 0}, {0, 1}}, false},
                        Case{"concave is hulled", {{0, 0}, {2, 0}, {1, 0.2f}, {2, 2}, {0, 2}}, true}}) {
    Body2Desc d;
    d.colliders = {Collider2::polygon(c.points)};
    d.position = {40, 0};
    std::string why;
    EXPECT_EQ(world.create(d, &why).valid(), c.ok) << c.what;
    EXPECT_EQ(why.empty(), c.ok) << c.what;
  }
  Body2Desc none;
  std::string why;
  EXPECT_FALSE(world.create(none, &why).valid());
  EXPECT_FALSE(why.empty());
}

TEST_F(World2DTest, StaleHandlesAreIgnored) {
  world.destroy(tile);
  world.setPosition(tile, {0, 0});
  world.setEnabled(tile, true);
  world.destroy(tile);
  frame();
  EXPECT_FALSE(world.alive(tile));
  EXPECT_EQ(log.count(EventKind::TriggerEnter), 0);
}

}  // namespace
}  // namespace kt::phys

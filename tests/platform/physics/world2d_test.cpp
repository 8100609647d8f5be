/*
 * Exercises the 2D world through its public calls: bodies are created from descriptions, moved by
 * position, velocity or gravity, and stepped, and the resulting zone and contact events are
 * counted. The fixture holds a zone at the origin and a movable tile at x = -5, and logs events
 * after each step so that counts cover a whole test. Later tests build worlds of their own, where
 * exact distances and the pairs that may meet matter. Point tests, polygon checks and stale
 * handles are covered as well.
 */
#include "platform/physics/world2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "event_log.h"

namespace kt::phys {
namespace {

// User ids are how events are told apart: in trigger events a is the zone's id and b the
// visitor's.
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
    // A fatal failure in SetUp keeps the test body from running on invalid handles.
    ASSERT_TRUE(zone.valid() && tile.valid());
  }
  void drag(Vec2 from, Vec2 to, int frames) {
    // Starts at 1 because the tile is taken to be at from already; the last pass has f = 1 and
    // lands exactly on to.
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
  // 10 units in 120 frames is about 0.08 a frame, far less than the zone's width of 2, so the tile
  // cannot skip over it.
  drag({-5, 0}, {5, 0}, 120);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kTile), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kTile), 1);
  EXPECT_LT(log.first(EventKind::TriggerEnter, kZone, kTile), log.first(EventKind::TriggerExit, kZone, kTile));
}

TEST_F(World2DTest, DroppedTileLeftToSleepStillGetsItsExit) {
  drag({-5, 0}, {0, 0}, 30);
  for (int i = 0; i < 300; ++i) frame();  // long enough for the body to fall asleep
  drag({0, 0}, {0, 5}, 10);
  // Five seconds at rest inside must neither repeat the enter nor lose the overlap that the later
  // exit depends on.
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kTile), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kTile), 1);
}

TEST_F(World2DTest, JumpsInAndOutByPositionAlone) {
  for (int pass = 0; pass < 2; ++pass) {
    world.setPosition(tile, {0, 0});
    // The tile is inside for this one frame only, so the frame passes a whole fixed step; if the
    // position changed again before a step ran, the visit would go unseen.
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
  // Disabling drops the overlap without an exit, and the trip out and back while disabled adds no
  // events, so the counts stay at one enter and no exit.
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
  // Deep inside the board, 0.2 from its centre, where a dynamic body would be pushed out.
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
  // Shares its id with the fixture's zone, but that one is at the origin and the ball falls along
  // x = 10, so the counts belong to this zone.
  z.user = kZone;
  world.create(z);
  for (int i = 0; i < 240; ++i) frame();
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kBall), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kBall), 1);
  // Counts contacts of any pair; a bounce that broke contact and landed again would make it 2.
  EXPECT_EQ(log.count(EventKind::ContactEnter), 1);
}

TEST_F(World2DTest, TimeScaleZeroFreezesAFallingBody) {
  Body2Desc ball;
  ball.type = BodyType2::Dynamic;
  ball.colliders = {Collider2::circle(0.2f)};
  ball.position = {20, 4};
  BodyId b = world.create(ball);
  for (int i = 0; i < 60; ++i) frame(0);
  // Compared exactly: even a tiny drift over the 60 frames of zero time would fail.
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
  // The higher shape is created first, so that picking the newest body would give the wrong
  // answer.
  world.create(high);
  world.create(low);  // created later, but lower
  auto hit = world.pointTest({20.5f, 0.2f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 200u);
  EXPECT_EQ(hit->order, 5);
  // Distance from the body's position to the point: (20.5, 0) to (20.5, 0.2). The lower box would
  // give about 0.54.
  EXPECT_NEAR(hit->distance, 0.2f, 1e-4f);
  EXPECT_EQ(hit->point, (Vec2{20.5f, 0.2f}));
  // Inside the box, which spans x 19 to 21, but about 1.58 from the circle's centre, whose radius
  // is 0.5.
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
  // The concave case is accepted because its inner point (1, 0.2) falls inside the hull of the
  // other four and drops out, leaving a square.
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
    // The reason is written exactly when creation fails, so callers can show it.
    EXPECT_EQ(why.empty(), c.ok) << c.what;
  }
  // A body without colliders is refused as well, with a reason.
  Body2Desc none;
  std::string why;
  EXPECT_FALSE(world.create(none, &why).valid());
  EXPECT_FALSE(why.empty());
}

TEST_F(World2DTest, StaleHandlesAreIgnored) {
  world.destroy(tile);
  // The origin is inside the zone, so if a stale handle still moved anything the final count would
  // show an enter.
  world.setPosition(tile, {0, 0});
  world.setEnabled(tile, true);
  world.destroy(tile);
  frame();
  EXPECT_FALSE(world.alive(tile));
  EXPECT_EQ(log.count(EventKind::TriggerEnter), 0);
}

// A tile moved next to a zone, short of touching and just past it: the zone sees exact
// shapes (Box2D's skin of 0.01 on polygons included), not boxes around them.
TEST(World2DZones, ZonesSeeExactShapes) {
  struct Case {
    const char* what;
    Collider2 zone, tile;
    Vec2 direction;  // unit; tile centre = direction * distance
    float touching;  // centre distance where the outlines meet
  };
  // cos 45 degrees, so {diag, diag} has length 1 and the distance along it is a true one.
  const float diag = std::sqrt(0.5f);
  // Each polygon adds its 0.01 skin: circles meet at 0.5 + 0.25 = 0.75, a box and a circle at
  // 0.76, two boxes at 0.77. The corner case meets at 0.707 + 0.26 = 0.967. With the outside
  // margin it is 0.997, about 0.705 on each axis, where boxes drawn around the shapes would still
  // overlap (0.705 - 0.25 < 0.5).
  const Case cases[] = {
      {"circle, circle", Collider2::circle(0.5f, true), Collider2::circle(0.25f), {1, 0}, 0.75f},
      {"circle, box side", Collider2::circle(0.5f, true), Collider2::box({0.25f, 0.25f}), {0, 1}, 0.76f},
      {"box side, circle", Collider2::box({0.5f, 0.5f}, true), Collider2::circle(0.25f), {-1, 0}, 0.76f},
      // Corner to circle: the centre sits on the diagonal, 0.26 from the corner.
      {"box corner, circle", Collider2::box({0.5f, 0.5f}, true), Collider2::circle(0.25f), {diag, diag},
       0.5f * std::sqrt(2.f) + 0.26f},
      {"box, box", Collider2::box({0.5f, 0.5f}, true), Collider2::box({0.25f, 0.25f}), {1, 0}, 0.77f},
      {"triangle, circle", Collider2::polygon({{-0.5f, 0}, {0.5f, 0}, {0, 1}}, true), Collider2::circle(0.25f),
       {0, -1}, 0.26f},
  };
  for (const Case& c : cases) {
    for (float margin : {-0.03f, 0.03f}) {
      SCOPED_TRACE(std::string(c.what) + (margin < 0 ? ", just inside" : ", just outside"));
      World2D world;
      Body2Desc z;
      z.colliders = {c.zone};
      z.user = kZone;
      world.create(z);
      Body2Desc t;
      t.type = BodyType2::Moved;
      t.colliders = {c.tile};
      t.user = kTile;
      t.position = c.direction * (c.touching + margin);
      world.create(t);
      // One step is enough, because the tile is created in its final place and an overlap there
      // must be reported at once.
      world.step(kFixedStep);
      test::EventLog log;
      log.add(world.events());
      EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kTile), margin < 0 ? 1 : 0);
    }
  }
}

// Who meets a zone: not another zone, not its own body, not a static body when the zone is
// static too; a moved zone meets even a static board, and drifts with a velocity of its own.
TEST(World2DZones, ZonesMeetMovingSolidsOnly) {
  World2D world;
  world.setGravity({0, 0});
  auto make = [&](BodyType2 type, std::vector<Collider2> cols, Vec2 at, std::uint64_t user) {
    Body2Desc d;
    d.type = type;
    d.colliders = std::move(cols);
    d.position = at;
    d.user = user;
    return world.create(d);
  };
  make(BodyType2::Static, {Collider2::box({1, 1}, true)}, {0, 0}, 1);          // static zone
  make(BodyType2::Static, {Collider2::box({0.2f, 0.2f})}, {0.5f, 0}, 2);      // static solid inside it
  BodyId mz = make(BodyType2::Moved, {Collider2::circle(0.3f, true)}, {0, 0.5f}, 3);  // moved zone over both
  // This body carries a zone and a solid: the solid must enter zone 1, but not the zone on its own
  // body.
  make(BodyType2::Moved, {Collider2::circle(0.3f, true), Collider2::box({0.1f, 0.1f})}, {-0.5f, 0}, 4);
  test::EventLog log;
  world.step(kFixedStep);
  log.add(world.events());
  EXPECT_EQ(log.count(EventKind::TriggerEnter, 1, 2), 0) << "static zone, static body";
  EXPECT_EQ(log.count(EventKind::TriggerEnter, 3, 1), 0) << "zones do not meet zones";
  EXPECT_EQ(log.count(EventKind::TriggerEnter, 1, 4), 1) << "static zone, moved body";
  EXPECT_EQ(log.count(EventKind::TriggerEnter, 4, 4), 0) << "own body";
  // The solid's nearest corner is (0.3, 0.2), about 0.42 from the moved zone's centre, beyond its
  // radius of 0.3.
  EXPECT_EQ(log.count(EventKind::TriggerEnter, 3, 2), 0) << "not touching yet";
  world.setVelocity(mz, {2.5f, -2.5f});
  EXPECT_EQ(world.velocity(mz), (Vec2{2.5f, -2.5f}));
  for (int i = 0; i < 10; ++i) {
    world.step(kFixedStep);
    log.add(world.events());
  }
  // Ten steps at 2.5 cover 0.5 on each axis, which takes a kFixedStep of 0.02; the zone ends
  // centred on the static solid.
  EXPECT_NEAR(world.position(mz).x, 0.5f, 1e-4f);
  EXPECT_NEAR(world.position(mz).y, 0.f, 1e-4f);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, 3, 2), 1) << "moved zone, static body";
  // The point is outside the solid, whose half size is 0.2, but inside zones 1 and 3; body 3 was
  // created later and wins.
  auto hit = world.pointTest({0.5f, 0.25f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 3u) << "the newest of equal order";
  world.setPosition(mz, {5, 5});
  // Placing a body by position also clears its velocity, so it does not drift on from the new
  // place.
  EXPECT_EQ(world.velocity(mz), (Vec2{0, 0}));
  world.step(kFixedStep);
  log.add(world.events());
  EXPECT_EQ(log.count(EventKind::TriggerExit, 3, 2), 1);
}

}  // namespace
}  // namespace kt::phys

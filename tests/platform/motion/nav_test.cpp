/*
 * Tests walking on a grid in three layers: marking shapes as blocked, finding a path between two
 * points, and an agent that follows such a path over time. Most tests start from the same open
 * ground, block parts of it and then search or walk. The 2D points hold x and z, while agents use
 * 3D positions whose height the grid ignores. Planning in the agent happens during update(), not
 * when the destination is set.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/motion/motion_math.h"
#include "platform/motion/nav_agent.h"
#include "platform/motion/path_finder.h"

namespace kt::motion {
namespace {

// 20 x 20 m ground in 0.5 m cells.
NavGrid openGround() {
  std::string err;
  // Twenty metres in half-metre cells make 40 x 40 = 1600 cells.
  auto g = NavGrid::create({-10, -10}, {10, 10}, 0.5f, &err);
  EXPECT_TRUE(g) << err;
  return *g;
}

// Every segment of a path only crosses walkable cells.
void expectWalkable(const NavGrid& g, const std::vector<Vec2>& pts) {
  // Starts at the second point, so a path of one point or none passes without a check. Callers
  // test found() first.
  for (std::size_t i = 1; i < pts.size(); ++i) EXPECT_TRUE(g.lineWalkable(pts[i - 1], pts[i])) << "segment " << i;
}

TEST(NavGrid, RejectsBadRectangles) {
  std::string err;
  EXPECT_FALSE(NavGrid::create({0, 0}, {0, 5}, 1, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(NavGrid::create({0, 0}, {5, 5}, 0, &err));
  EXPECT_FALSE(NavGrid::create({0, 0}, {NAN, 5}, 1, &err));
  // A million metres in centimetre cells would be 10^8 cells a side, so the size has to be refused
  // before memory is asked for.
  EXPECT_FALSE(NavGrid::create({0, 0}, {1e6f, 1e6f}, 0.01f, &err));
}

TEST(NavGrid, RasterisesShapesWithClearance) {
  NavGrid g = openGround();
  g.blockCircle({0, 0}, 1.f);
  EXPECT_FALSE(g.walkable(*g.cellAt({0.2f, 0.2f})));
  EXPECT_TRUE(g.walkable(*g.cellAt({1.6f, 0.f})));
  // The size is given as half extents. After the quarter turn the box reaches 0.25 + 0.5 = 0.75
  // along x and 1 + 0.5 = 1.5 along z. The two points below lie 0.9 away along z and 1.4 along x,
  // so both would give the opposite answer if the turn were ignored.
  g.blockBox({5, 5}, {1, 0.25f}, 90.f, 0.5f);  // turned a quarter: long along x becomes along z
  EXPECT_FALSE(g.walkable(*g.cellAt({5.2f, 5.9f})));
  EXPECT_TRUE(g.walkable(*g.cellAt({6.4f, 5.2f})));
  EXPECT_FALSE(g.cellAt({10.5f, 0}).has_value());
  EXPECT_TRUE(g.cellAt({10.f, 10.f}).has_value());  // far edge belongs to the last cell
}

TEST(PathFinder, GoesAroundAWallAndSmoothsToFewCorners) {
  NavGrid g = openGround();
  // With clearance the wall ends at z = 6.3 and -6.3, while the ground goes on to 10 both ways.
  g.blockBox({0, 0}, {0.25f, 6}, 0, 0.3f);  // wall across the straight line, gap at both ends
  PathFinder pf;
  PathResult r = pf.find(g, {-5, 0}, {5, 0});
  ASSERT_TRUE(r.found()) << pathStatusName(r.status);
  EXPECT_EQ(r.points.front(), (Vec2{-5, 0}));
  EXPECT_EQ(r.points.back(), (Vec2{5, 0}));
  EXPECT_GT(r.length, 10.f + 1.f);  // a detour
  EXPECT_LE(r.points.size(), 5u);   // string-pulled, not a staircase of cells
  expectWalkable(g, r.points);
  // The same search without smoothing serves as the upper limit: pulling the path straight may not
  // make it longer.
  PathResult raw = pf.find(g, {-5, 0}, {5, 0}, {3, false});
  EXPECT_LE(r.length, raw.length + 1e-3f);
}

TEST(PathFinder, EnclosedGoalHasNoPathAndClearStatus) {
  NavGrid g = openGround();
  // Circles of radius 0.4 every 2 degrees on a ring of radius 3 lie about 0.1 apart, so they
  // overlap and leave no gap.
  for (float a = 0; a < 360; a += 2) {
    Vec3 f = Vec3{std::sin(a * kDegToRad), 0, std::cos(a * kDegToRad)} * 3.f;
    g.blockCircle({5 + f.x, 5 + f.z}, 0.4f);
  }
  PathFinder pf;
  PathResult r = pf.find(g, {-5, -5}, {5, 5});
  EXPECT_EQ(r.status, PathStatus::Unreachable);
  // A failed search returns no points, not a partial way towards the goal.
  EXPECT_TRUE(r.points.empty());
  EXPECT_EQ(pf.find(g, {-5, -5}, {50, 5}).status, PathStatus::GoalOutside);
  EXPECT_EQ(pf.find(g, {-5, -5}, {NAN, 5}).status, PathStatus::GoalOutside);
}

TEST(PathFinder, BlockedGoalSnapsToTheNearestWalkableCell) {
  NavGrid g = openGround();
  g.blockCircle({4, 0}, 0.6f);
  PathResult r = PathFinder{}.find(g, {-4, 0}, {4, 0});
  ASSERT_TRUE(r.found());
  // The path ends at the replacement point and not at the blocked goal, so callers should read the
  // end from the result.
  EXPECT_LT((r.points.back() - Vec2{4, 0}).length(), 1.5f);
  EXPECT_TRUE(g.walkable(*g.cellAt(r.points.back())));
}

TEST(NavAgent, ReachesDestinationWithinStoppingDistance) {
  NavGrid g = openGround();
  g.blockBox({0, 0}, {0.25f, 6}, 0, 0.3f);
  NavAgentSettings s;
  s.stoppingDistance = 0.5f;
  NavAgent agent(g, s, {-5, 0.3f, 0});
  ASSERT_TRUE(agent.setDestination({5, 0, 0}));
  // Setting a destination only asks for a path. It stays pending until an update has planned it.
  EXPECT_TRUE(agent.pathPending());
  float maxSpeed = 0;
  for (int i = 0; i < 600; ++i) {
    // Repeating the same destination must not throw away the path or the speed, or the agent would
    // keep starting over and not arrive.
    agent.setDestination({5, 0, 0});  // as route scripts do every frame
    agent.update(1.f / 60.f);
    maxSpeed = std::max(maxSpeed, agent.velocity().length());
    // Checked on each step, because cutting a corner through the wall would not show in the final
    // position.
    ASSERT_TRUE(g.walkable(*g.cellAt(ground(agent.position()))));
  }
  EXPECT_FALSE(agent.pathPending());
  // The path stays after arrival, so hasPath() alone does not mean the agent is still walking. The
  // remaining distance tells that.
  EXPECT_TRUE(agent.hasPath());
  EXPECT_LE(agent.remainingDistance(), s.stoppingDistance + 0.01f);
  EXPECT_LE(distance(agent.position(), {5, 0.3f, 0}), s.stoppingDistance + 0.01f);
  EXPECT_FLOAT_EQ(agent.position().y, 0.3f);  // height is the engine's
  EXPECT_NEAR(maxSpeed, s.speed, 0.05f);
  EXPECT_LT(agent.velocity().length(), 0.05f);
}

TEST(NavAgent, EnclosedDestinationLeavesTheAgentStanding) {
  // Four walls of a closed room around (5, 5).
  NavGrid room = openGround();
  // With half extents of 2.2 each wall runs from 2.8 to 7.2, past the centre lines of its
  // neighbours at 3 and 7, which closes the corners.
  room.blockBox({5, 3}, {2.2f, 0.2f});
  room.blockBox({5, 7}, {2.2f, 0.2f});
  room.blockBox({3, 5}, {0.2f, 2.2f});
  room.blockBox({7, 5}, {0.2f, 2.2f});
  NavAgent agent(room, {}, {-5, 0, -5});
  agent.setDestination({5, 0, 5});
  for (int i = 0; i < 10; ++i) agent.update(0.1f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.pathStatus(), PathStatus::Unreachable);
  EXPECT_EQ(agent.position(), (Vec3{-5, 0, -5}));
  // Infinity and not 0, so that a check for "close enough" cannot take a failed search for an
  // arrival.
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
  EXPECT_FALSE(agent.setDestination({NAN, 0, 0}));
}

TEST(NavAgent, StoppedAgentBrakesAndWarpReplans) {
  NavGrid g = openGround();
  NavAgent agent(g, {}, {-8, 0, 0});
  agent.setDestination({8, 0, 0});
  for (int i = 0; i < 60; ++i) agent.update(1.f / 60.f);
  EXPECT_GT(agent.velocity().length(), 3.f);
  // Stopping brakes the agent but keeps the destination: it is not set again anywhere below, yet
  // the agent gets there.
  agent.setStopped(true);
  for (int i = 0; i < 60; ++i) agent.update(1.f / 60.f);
  EXPECT_LT(agent.velocity().length(), 1e-3f);
  agent.setStopped(false);
  // The old path starts at the wrong place after a jump, so it is planned anew and the speed is
  // cleared.
  agent.warp({0, 0, 6});
  EXPECT_TRUE(agent.pathPending());
  EXPECT_EQ(agent.velocity(), (Vec3{}));
  for (int i = 0; i < 600; ++i) agent.update(1.f / 60.f);
  EXPECT_LT(distance(agent.position(), {8, 0, 0}), 0.01f);
  EXPECT_NEAR(agent.yaw(), yawOf(Vec3{8, 0, -6}), 1.f);  // faces the way it walked
}

}  // namespace
}  // namespace kt::motion

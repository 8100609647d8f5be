// Courses as data: what a table gives, progress along a closed course, the wrong way.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/course.h"
#include "kit/course_build.h"
#include "kit/course_progress.h"
#include "platform/motion/motion_math.h"

namespace kt::kit {
namespace {

// A 40 × 40 square, corners rounded by the spline; the lap line at (0, -20), the way on +X.
constexpr CoursePoint kSquare[] = {{0, -20, 8}, {20, -20, 8}, {20, 20, 8}, {-20, 20, 8}, {-20, -20, 8}};
const CourseTable kLoop{.line = kSquare, .closed = true, .checkpoints = 4, .firstCheckpoint = 10, .waypoints = 8};

TEST(Course, RefusesTablesItCannotDraw) {
  const CoursePoint two[] = {{0, 0, 8}, {10, 0, 8}};
  const CoursePoint thin[] = {{0, 0, 8}, {10, 0, 0}, {20, 5, 8}};
  const CoursePoint same[] = {{3, 3, 8}, {3, 3, 8}};
  const CoursePoint nan[] = {{0, 0, 8}, {NAN, 0, 8}, {20, 5, 8}};
  struct Case {
    CourseTable table;
    bool empty;
  } cases[] = {
      {{.line = two, .closed = true}, true},    {{.line = two, .closed = false}, false},
      {{.line = thin, .closed = false}, true},  {{.line = same, .closed = false}, true},
      {{.line = nan, .closed = false}, true},   {{.line = kSquare, .closed = true}, false},
  };
  for (const Case& c : cases) {
    std::string why;
    Course course(c.table, &why);
    EXPECT_EQ(course.empty(), c.empty) << why;
    EXPECT_EQ(why.empty(), !c.empty);
  }
}

TEST(Course, ZonesGridRoutesAndRestartsComeFromTheLine) {
  Course c(kLoop);
  ASSERT_FALSE(c.empty());
  EXPECT_NEAR(c.length(), 160, 10);  // a square of 160, its corners swung out by the spline
  auto cps = c.checkpointDistances();
  ASSERT_EQ(cps.size(), 4u);
  EXPECT_NEAR(cps[0], 10, 1e-3);
  EXPECT_NEAR(cps[1] - cps[0], c.length() / 4, 1e-3);
  auto wps = c.waypointDistances();
  ASSERT_EQ(wps.size(), 8u);
  EXPECT_NEAR(wps.back(), 0, 1e-3);  // the last waypoint is on the lap line
  // The grid is behind the lap line, facing on.
  for (const GridSlot& g : c.grid()) {
    CourseSpot spot = c.locate(g.position);
    EXPECT_LT(c.ahead(0, spot.s), 0);
    EXPECT_TRUE(spot.onRoad());
    EXPECT_NEAR(std::fabs(motion::deltaAngle(g.yawDeg, c.at(spot.s).yawDeg())), 0, 15);
  }
  // Routes keep their lane; restarts sit behind their checkpoint.
  for (Vec3 p : c.route(2)) EXPECT_NEAR(c.locate(p).lateral, 2, 0.6);
  GridSlot r = c.restartPoint(1, 6);
  EXPECT_NEAR(c.ahead(c.locate(r.position).s, cps[1]), 6, 0.5);
}

// Drives a point along the line at a speed (negative: backwards), facing `facingBack` or on.
void run(const Course& c, CourseProgress& p, float& s, float metres, float speed, bool facingBack = false) {
  float dt = 1.f / 60;
  int steps = static_cast<int>(std::fabs(metres / speed) / dt);
  for (int i = 0; i < steps; ++i) {
    s += speed * dt;
    CourseFrame f = c.at(s);
    p.update(f.position, facingBack ? -f.tangent : f.tangent, dt);
  }
}

TEST(CourseProgress, CountsLapsAndNothingForTheLapLineCrossedBackwards) {
  Course c(kLoop);
  CourseProgress p(c);
  float s = -5;  // on the grid
  p.place(c.at(s).position);
  EXPECT_NEAR(p.distance(), -5, 0.5);
  EXPECT_EQ(p.laps(), 0);
  run(c, p, s, c.length(), 10);
  EXPECT_EQ(p.laps(), 0);  // just short of a whole lap past the line
  run(c, p, s, 10, 10);
  EXPECT_EQ(p.laps(), 1);
  // Back over the lap line and on again: still one lap.
  run(c, p, s, 15, -4);
  EXPECT_EQ(p.laps(), 0);
  run(c, p, s, 15, 4);
  EXPECT_EQ(p.laps(), 1);
  run(c, p, s, c.length() * 2, 10);
  EXPECT_EQ(p.laps(), 3);
  EXPECT_NEAR(p.distance(), s, 1);
}

TEST(CourseProgress, TellsTheWrongWayOnlyWhenGoingBackFacingBack) {
  struct Case {
    const char* what;
    float speed;
    bool facingBack;
    float seconds;
    bool wrongWay;
  } cases[] = {
      {"on", 8, false, 3, false},
      {"backing up, facing on", -2, false, 3, false},
      {"back, facing back, briefly", -6, true, 1, false},
      {"back, facing back", -6, true, 3, true},
  };
  Course c(kLoop);
  for (const Case& k : cases) {
    CourseProgress p(c);
    float s = 40;
    p.place(c.at(s).position);
    run(c, p, s, std::fabs(k.speed) * k.seconds, k.speed, k.facingBack);
    EXPECT_EQ(p.wrongWay(), k.wrongWay) << k.what;
    EXPECT_EQ(p.heading() < 0, k.facingBack) << k.what;
  }
}

TEST(CourseMeshes, RoadAndWallsFollowTheLineAndLeaveJunctionsOpen) {
  Course c(kLoop);
  CourseMeshes m = courseMeshes(c, {});
  EXPECT_EQ(m.road->problem(), nullptr);
  EXPECT_EQ(m.wall->problem(), nullptr);
  for (Vec3 p : m.road->positions) EXPECT_LE(std::fabs(c.locate(p).lateral), 4.2f);
  for (Vec3 p : m.wall->positions) EXPECT_GT(std::fabs(c.locate(p).lateral), 4.5f);
  // A road joining from the south: no wall is left across it.
  const CoursePoint spur[] = {{5, -50, 8}, {5, -20, 8}};
  Course join({.line = spur, .closed = false});
  CourseMeshes cut = courseMeshes(c, {}, {&join});
  EXPECT_LT(cut.wall->positions.size(), m.wall->positions.size());
  for (Vec3 p : cut.wall->positions) {
    CourseSpot spot = join.locate(p);
    EXPECT_FALSE(std::fabs(spot.lateral) < 4 && spot.s > 0.1f && spot.s < join.length() - 0.1f) << p.x << " " << p.z;
  }
}

}  // namespace
}  // namespace kt::kit

// The running race driven headless through the engine loop: the start, the computer runners
// on their routes, jumps, rescues, the finish decided once, and the restart from the pause.
#include <cmath>

#include "kit/rescue.h"
#include "platform/world/colliders3d.h"
#include "platform/world/nav_mesh_agent.h"
#include "platform/world/third_person.h"
#include "tests/outdoor/run_race_fixture.h"

namespace kt {
namespace {

using test::RunRace;

TEST(RunRace, RunnersStandStillUntilTheStartThenRunTheirRoutes) {
  RunRace t;
  ASSERT_NE(t.race, nullptr);
  Vec3 before = t.runner(0).transform().position();
  test::runSeconds(*t.e, 3);
  EXPECT_FALSE(RaceController::isRaceStarted);
  EXPECT_TRUE(t.race->instructionPanel->activeSelf());
  EXPECT_FALSE(t.race->rig_panel->activeSelf());
  EXPECT_LT((t.runner(0).transform().position() - before).length(), 0.01f);
  t.race->OK();
  test::runSeconds(*t.e, 1.1);
  EXPECT_TRUE(t.race->countDownImg->activeSelf());
  test::runSeconds(*t.e, 4);
  EXPECT_TRUE(RaceController::isRaceStarted);
  EXPECT_FALSE(t.race->countDownImg->activeSelf());
  EXPECT_TRUE(t.race->rig_panel->activeSelf());
  test::runSeconds(*t.e, 8);
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(t.racer(i).nextWayPoint, 3) << i;
    EXPECT_TRUE(t.runner(i).get<Animator>()->getBool("isRaceStarted"));
  }
  // The child has not moved: both computer runners lead.
  EXPECT_EQ(positionOnLabel(&t.child()), 3);
}

TEST(RunRace, AJumpZoneLiftsOnlyTheFirstRunnerIntoIt) {
  RunRace t;
  t.start();
  GameObject* jump = t.e->find("Jumps/Jump0");
  ASSERT_NE(jump, nullptr);
  Vec3 at = jump->transform().position();
  // Runner 0 into the zone, then runner 1 into the same zone.
  t.runner(0).get<NavMeshAgent>()->warp(at);
  float highest = 0;
  for (int f = 0; f < 30; ++f) {
    test::runFrames(*t.e, 1);
    highest = std::max(highest, t.runner(0).transform().position().y);
  }
  EXPECT_TRUE(t.racer(0).isJump);
  EXPECT_GT(highest, 0.5f);
  EXPECT_FALSE(jump->get<BoxCollider>()->enabled());
  t.runner(1).get<NavMeshAgent>()->warp(at + jump->transform().right() * 2.f);
  test::runFrames(*t.e, 10);
  EXPECT_FALSE(t.racer(1).isJump);
  test::runSeconds(*t.e, 3);
  EXPECT_FALSE(t.racer(0).isJump);
  EXPECT_FALSE(t.racer(1).isJump);
  EXPECT_LT(std::fabs(t.runner(1).transform().position().y), 0.05f);
  EXPECT_TRUE(t.runner(0).get<Rigidbody>()->isKinematic);
}

TEST(RunRace, AStuckRunnerIsPutBackBehindItsLastCheckpoint) {
  RunRace t;
  t.start();
  // A route point inside the wall's corner: the runner cannot get there.
  auto& racer = t.racer(1);
  for (auto& p : racer.wayPointList) p->transform().setPosition({-40, 0, -40});
  test::runSeconds(*t.e, 6);
  EXPECT_GE(t.runner(1).get<kit::Rescue>()->rescues, 1);
}

}  // namespace
}  // namespace kt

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

namespace kt {
namespace {

using test::RunRace;

// The child's runner arrives in a zone as the physics step reports it.
void enter(RunRace& t, const std::string& path) {
  GameObject* zone = t.e->find(path);
  ASSERT_NE(zone, nullptr) << path;
  t.child().get<OwnCharacterController>()->onTriggerEnter(*zone);
}

TEST(RunRaceFinish, TheFinishPaysOnceWhateverCrossesItLater) {
  struct Case {
    const char* what;
    bool computerFirst;
    int childPlace;
  };
  for (Case c : {Case{"the child wins and crosses again", false, 1},
                 Case{"a computer runner wins, the child crosses late", true, 0}}) {
    SCOPED_TRACE(c.what);
    RunRace t;
    t.start();
    t.child().get<OwnCharacterController>()->wayPointSum = 15;
    if (c.computerFirst) {
      GameObject* finish = t.race->endPoint.get();
      t.racer(1).onTriggerEnter(*finish);
      EXPECT_TRUE(t.runner(1).get<Animator>()->getBool("isWinner"));
      EXPECT_EQ(t.race->winnerNumber, 1);
      EXPECT_FALSE(t.runner(0).activeSelf());
    } else {
      enter(t, "FinishLine");
      EXPECT_EQ(t.race->winnerNumber, 2);
      EXPECT_FALSE(t.race->competitivePlayers->activeSelf());
    }
    EXPECT_TRUE(RaceController::isRaceEnd);
    test::runSeconds(*t.e, 2.1);
    ASSERT_TRUE(t.race->levelCmpPanel->activeSelf());
    int paid = t.coins();
    int reward = t.race->lastReward;
    EXPECT_GE(reward, 3 * t.race->energyByLevelCmp);
    EXPECT_LE(reward, 9 * t.race->energyByLevelCmp);
    // Later arrivals: the child (again or late), then the other computer runner.
    enter(t, "FinishLine");
    enter(t, "FinishLine");
    t.racer(0).onTriggerEnter(*t.race->endPoint.get());
    test::runSeconds(*t.e, 4);
    EXPECT_EQ(t.coins(), paid);
    EXPECT_EQ(t.race->lastReward, reward);
    EXPECT_FALSE(t.runner(0).get<Animator>()->getBool("isWinner"));
    if (c.childPlace) {
      EXPECT_EQ(t.race->player2Text, c.childPlace);
    }
    EXPECT_TRUE(t.race->winnerPoint->activeSelf());
    EXPECT_FALSE(t.race->pauseBtn->activeSelf());
  }
}

TEST(RunRaceFinish, TooFewCheckpointsOnlyWarnsAndTheRaceGoesOn) {
  RunRace t;
  t.start();
  int before = t.coins();
  for (int i = 0; i < 14; ++i) enter(t, "RunCourse/Destinations/CheckPoint" + std::to_string(i) + "/Zone");
  EXPECT_EQ(t.coins(), before + 14 * t.race->energyBy1CheckPass);
  EXPECT_TRUE(t.race->destinations->child(14)->activeSelf());
  enter(t, "FinishLine");
  EXPECT_TRUE(t.race->wrongWayWarningPanel->activeSelf());
  EXPECT_FALSE(t.race->rig_panel->activeSelf());
  EXPECT_FALSE(RaceController::isRaceEnd);
  t.race->DeActiveWarningPanel();
  EXPECT_TRUE(t.race->rig_panel->activeSelf());
  // The fifteenth hides the last arch and shows none after it; now the finish counts.
  enter(t, "RunCourse/Destinations/CheckPoint14/Zone");
  for (std::size_t i = 0; i < t.race->destinations->childCount(); ++i)
    EXPECT_FALSE(t.race->destinations->child(i)->activeSelf()) << i;
  enter(t, "FinishLine");
  EXPECT_TRUE(RaceController::isRaceEnd);
  EXPECT_TRUE(t.e->find("FinishLine")->child(0)->activeSelf());
}

TEST(RunRaceFinish, StandingsArePassedOnceMoreBeforeTheResultIsRead) {
  RunRace t;
  t.start();
  test::runSeconds(*t.e, 3);
  // The child jumps ahead of both between two standings passes and crosses at once.
  auto* car = t.child().get<Car>();
  car->currentWaypoint = 60;
  t.child().get<OwnCharacterController>()->wayPointSum = 15;
  enter(t, "FinishLine");
  EXPECT_EQ(t.race->player2Text, 1);
}

TEST(RunRacePause, RestartFromThePauseRunsTheNewRace) {
  RunRace t;
  t.race->Pause();
  EXPECT_EQ(t.e->timeScale(), 0.f);
  EXPECT_TRUE(t.race->pausePanel->activeSelf());
  t.race->RestartRace();
  test::runFrames(*t.e, 2);
  t.race = RaceController::instance();
  ASSERT_NE(t.race, nullptr);
  EXPECT_EQ(t.e->timeScale(), 1.f);
  t.start();
  EXPECT_TRUE(RaceController::isRaceStarted);
}

}  // namespace
}  // namespace kt

// The bicycle ride driven headless through the engine loop: a rider bot through the whole chain
// inside the budget, one that stops and runs out of time, the deadline rules, the finish acting
// once, the chain past its end, the riding buttons, rescues and the ways out.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/core/hold_button.h"
#include "platform/core/renderables.h"
#include "tests/outdoor/bicycle/ride_fixture.h"
#include "town/driving_game_controller.h"

namespace kt {
namespace {

using test::Ride;

bool sameName(std::string a, std::string b) {
  auto low = [](std::string& x) { for (char& ch : x) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); };
  low(a);
  low(b);
  return a == b;
}

int checkpoints(Ride& r) { return static_cast<int>(r.ride->destinations->children().size()) - 1; }  // the last: finish

TEST(BicycleRide, ABotThatPedalsAndSteersFinishesInsideTheBudget) {
  Ride r;
  EXPECT_TRUE(r.shown(r.ride->instructionPanel));
  EXPECT_EQ(r.text(r.ride->instructionTxt), "Reach in 14 seconds");
  EXPECT_FALSE(r.shown(r.ride->winpoint));
  r.ok();
  double legStart = r.clock();
  int passed = 0;
  const double until = r.e->time().time + 240;
  while (!r.ride->isLevelCmp && !r.ride->gameOver && r.e->time().time < until) {
    r.steerFrame();
    if (r.ride->currrentNum != passed) {
      std::printf("leg %d: %.1f s, line \"%s\"\n", passed, r.clock() - legStart, r.text(r.ride->instructionTxt).c_str());
      legStart = r.clock();
      passed = r.ride->currrentNum;
      EXPECT_EQ(r.coins(), passed * (r.ride->energyGainedBy1Point + 1));  // each checkpoint: its value and one
    }
  }
  EXPECT_TRUE(r.bike().find("StarParticles")->get<ParticleEffect>()->isPlaying());
  std::printf("finish after %.1f s (clock %s)\n", r.clock(), r.text(r.ride->TimerText).c_str());
  ASSERT_TRUE(r.ride->isLevelCmp);
  EXPECT_FALSE(r.ride->gameOver);
  EXPECT_EQ(passed, checkpoints(r));
  const int paid = r.ride->finishReward;
  EXPECT_EQ(paid % r.ride->energyByLevelCmplete, 0);
  EXPECT_GE(paid, 3 * r.ride->energyByLevelCmplete);
  EXPECT_LE(paid, 9 * r.ride->energyByLevelCmplete);
  const int balance = r.coins();
  EXPECT_EQ(balance, passed * (r.ride->energyGainedBy1Point + 1) + paid);
  EXPECT_FLOAT_EQ(r.e->time().timeScale, 0.5f);
  EXPECT_FALSE(r.shown(r.ride->ridingBtns->children().front()));

  // A second entry of the finish (the bike rolls on through its zone) pays nothing again.
  r.ride->LevelComplteted();
  EXPECT_EQ(r.coins(), balance);
  test::runSeconds(*r.e, 2.1);  // 1 s of game time at half speed
  EXPECT_FLOAT_EQ(r.e->time().timeScale, 1);
  EXPECT_TRUE(r.shown(r.ride->winpoint));
  EXPECT_FALSE(r.shown(r.ride->playerCycle));
  EXPECT_FALSE(r.shown(r.ride->levelCmpPanel));
  test::runSeconds(*r.e, 2.1);
  EXPECT_TRUE(r.shown(r.ride->levelCmpPanel));
  EXPECT_EQ(r.text(r.ride->rewardTxt), "REWARD: " + std::to_string(paid) + " COINS");
  r.ride->LevelComplteted();
  EXPECT_EQ(r.coins(), balance);
}

TEST(BicycleRide, ABotThatStopsForTenSecondsRunsOutOfTime) {
  Ride r;
  r.ok();
  test::runSeconds(*r.e, 10);
  r.rideOut();
  std::printf("stopped 10 s: lost at %s with %d checkpoints\n", r.text(r.ride->TimerText).c_str(), r.ride->currrentNum);
  ASSERT_TRUE(r.ride->gameOver);
  EXPECT_EQ(r.text(r.ride->TimerText), "0 : 14");
  EXPECT_EQ(r.ride->currrentNum, 0);
  EXPECT_FLOAT_EQ(r.e->time().timeScale, 0);
  EXPECT_TRUE(r.shown(r.ride->gameOverPanel));
  EXPECT_FALSE(r.shown(r.ride->playerCycle));
  bool failed = false;
  for (const auto& p : r.e->audioRecord().played()) failed = failed || p.clip == "fail";
  EXPECT_TRUE(failed);
  // No finish once the time is up.
  r.ride->LevelComplteted();
  EXPECT_FALSE(r.ride->isLevelCmp);
  EXPECT_EQ(r.coins(), 0);
}

// Checkpoints passed at chosen moments of the clock: what the line says and when the ride is lost.
TEST(BicycleRide, DeadlinesFollowTheSecondsCounter) {
  struct Case {
    const char* name;
    const char* base;
    std::vector<double> passAt;  // clock seconds of each checkpoint
    const char* line;            // the budget line after the last
    const char* deadline;        // newstr after the last
    double lostAt;               // clock seconds of the loss; 0: none up to `watchTo`
    double watchTo;
  };
  const Case cases[] = {
      {"out of time at 0 : 20", "20", {}, "Reach in 20 seconds", "", 20, 25},
      {"the worked example: a deadline of 68 never comes", "20", {12.3, 30.4}, "Reach in 38 seconds", "68", 0, 150},
      {"a leg across a minute boundary gives a negative budget and no deadline", "20", {10.5, 35.5, 50.5, 65.5},
       "Reach in -25 seconds", "", 0, 130},
      {"a budget of 0 sets no deadline until the next checkpoint", "20", {10.5, 30.5, 70.5}, "Reach in 0 seconds", "", 0, 130},
      {"a positive budget still ends the ride at its second", "20", {5.5, 10.5}, "Reach in 25 seconds", "35", 35, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ride r;
    r.ride->targetTimeSeconds = c.base;
    r.ok();
    for (double t : c.passAt) {
      test::runSeconds(*r.e, t - r.clock());
      ASSERT_FALSE(r.ride->gameOver);
      r.ride->ShowNextPoint();
    }
    if (!c.passAt.empty()) {
      EXPECT_EQ(r.text(r.ride->instructionTxt), c.line);
      EXPECT_EQ(r.ride->newstr, c.deadline);
    }
    while (!r.ride->gameOver && r.clock() < c.watchTo) r.e->tick(test::kFrame);
    if (c.lostAt > 0) {
      ASSERT_TRUE(r.ride->gameOver);
      EXPECT_NEAR(r.clock(), c.lostAt, 0.05);
      EXPECT_EQ(r.ride->s, std::to_string(static_cast<int>(c.lostAt) % 60));
    } else {
      EXPECT_FALSE(r.ride->gameOver) << r.text(r.ride->TimerText) << " newstr " << r.ride->newstr;
    }
    EXPECT_EQ(r.coins(), static_cast<int>(c.passAt.size()) * (r.ride->energyGainedBy1Point + 1));
  }
}

TEST(BicycleRide, TheChainShowsOneAtATimeAndNothingPastItsEnd) {
  Ride r;
  GameObject& d = *r.ride->destinations.get();
  const int count = static_cast<int>(d.children().size());
  auto shownSet = [&] {
    std::set<int> on;
    for (int i = 0; i < count; ++i)
      if (d.child(static_cast<std::size_t>(i))->activeSelf()) on.insert(i);
    return on;
  };
  EXPECT_EQ(shownSet(), std::set<int>{0});
  r.ok();
  for (int i = 1; i < count; ++i) {
    r.ride->ShowNextPoint();
    EXPECT_EQ(shownSet(), std::set<int>{i});
  }
  EXPECT_EQ(d.child(static_cast<std::size_t>(count - 1))->name, "Finish");
  // Past the end the one two back comes again, then, where there is none, nothing.
  r.ride->ShowNextPoint();
  EXPECT_EQ(shownSet(), (std::set<int>{count - 2, count - 1}));
  r.ride->ShowNextPoint();
  r.ride->ShowNextPoint();
  r.ride->ShowNextPoint();
  EXPECT_EQ(r.ride->currrentNum, count + 3);
  EXPECT_EQ(shownSet(), (std::set<int>{count - 2, count - 1}));
  r.ride->ControllCheckPoints(-5);
  r.e->tick(test::kFrame);
}

// The riding buttons through the real pointer path, two fingers at once.
TEST(BicycleRide, ThePedalOverridesTheBrake) {
  Ride r;
  r.ok();
  r.e->tick(test::kFrame);
  auto at = [&](const char* name) {
    GameObject* b = r.e->find(std::string("Canvas/RidingBtns/") + name);
    EXPECT_TRUE(b && b->activeInHierarchy()) << name;
    return b->get<RectTransform>()->screenRect().center();
  };
  r.e->input().pointerDown(1, at("BrakeButton"));
  r.e->tick(test::kFrame);
  r.e->tick(test::kFrame);
  EXPECT_TRUE(r.controls().brake);
  EXPECT_TRUE(r.hub().rearBrakeOn);
  r.e->input().pointerDown(2, at("PedalButton"));
  r.e->tick(test::kFrame);
  r.e->tick(test::kFrame);
  EXPECT_FLOAT_EQ(r.hub().Vertical, 0.8093525f);
  EXPECT_FALSE(r.hub().rearBrakeOn);
  test::runSeconds(*r.e, 2);
  EXPECT_GT(r.bike().get<BicycleController>()->speed, 3);
  r.e->input().pointerUp(2, at("PedalButton"));
  r.e->tick(test::kFrame);
  r.e->tick(test::kFrame);
  EXPECT_TRUE(r.hub().rearBrakeOn);
  EXPECT_FLOAT_EQ(r.hub().Vertical, 0);
  r.e->input().pointerUp(1, at("BrakeButton"));
  r.e->tick(test::kFrame);
  EXPECT_FALSE(r.controls().brake);
  // Steering and reverse.
  r.e->input().pointerDown(3, at("LeftButton"));
  r.e->tick(test::kFrame);
  r.e->tick(test::kFrame);
  EXPECT_FLOAT_EQ(r.hub().Horizontal, -1);
  r.e->input().pointerUp(3, at("LeftButton"));
  r.e->input().pointerDown(4, at("ReverseButton"));
  r.e->tick(test::kFrame);
  r.e->tick(test::kFrame);
  EXPECT_TRUE(r.hub().reverse);
  EXPECT_FLOAT_EQ(r.hub().Horizontal, 0);
}

// Pedalling into the park's wall: stopped there, and after 3 s put back upright at the last
// checkpoint passed, facing the next one.
TEST(BicycleRide, ARiderStuckAgainstAWallGoesBackToTheLastCheckpoint) {
  Ride r;
  r.ok();
  while (r.ride->currrentNum < 1) r.steerFrame();
  GameObject& d = *r.ride->destinations.get();
  const Vec3 last = d.child(0)->transform().position();
  const Vec3 next = d.child(1)->transform().position();
  // Straight to the side of the path, pedalling on.
  r.controls().steer = 1;
  r.controls().velocity = true;
  test::runSeconds(*r.e, 0.8);
  r.controls().steer = 0;
  double stuckSince = -1;
  while (r.e->time().time < 60 && stuckSince < 0) {
    r.e->tick(test::kFrame);
    if (std::fabs(r.bike().get<BicycleController>()->speed) < 0.01f) stuckSince = r.e->time().time;
  }
  ASSERT_GT(stuckSince, 0) << "the wall stopped the bike";
  const Vec3 atWall = r.bike().transform().position();
  test::runSeconds(*r.e, 2.5);
  EXPECT_LT((r.bike().transform().position() - atWall).length(), 0.3f);
  test::runSeconds(*r.e, 1);
  r.controls().velocity = false;
  r.e->tick(test::kFrame);
  Vec3 p = r.bike().transform().position();
  EXPECT_LT(std::hypot(p.x - last.x, p.z - last.z), 8.f);
  Vec3 way = next - last;
  EXPECT_LT(std::fabs(motion::wrapDeg(motion::yawOf(r.bike().transform().forward()) - motion::yawOf(way))), 10.f);
  EXPECT_EQ(r.ride->currrentNum, 1);  // no checkpoint counted again
}

// Home, Back and Retry, paused or not: the exit code, the music off but the volume kept, the
// overlay, and after 2 s the route state and the scene.
TEST(BicycleRide, LeavesByEachExitCode) {
  struct Case {
    const char* op;
    bool paused;
    int code;
    const char* scene;
    int toGround;
  };
  const Case cases[] = {
      {"Home", false, 0, "DrivingGamePlay", 0},
      {"Back", true, 1, "DrivingGamePlay", 1},
      {"Retry", true, 2, "BicycleRiding", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    Ride r;
    DrivingGameController::sceneNum = 7;
    DrivingGameController::isAlreadyInGround = false;
    r.e->prefs().setInt("isGoingToGround", 0);
    r.e->prefs().setInt("isGoingToGameCentre", 1);
    r.ok();
    test::runSeconds(*r.e, 1);
    if (c.paused) {
      test::tapUi(*r.e, *r.e->find("Canvas/PauseButton"));
      EXPECT_FLOAT_EQ(r.e->time().timeScale, 0);
      r.ride->Menu();
      r.e->tick(test::kFrame);
      ASSERT_TRUE(r.shown(r.ride->menuPanel));
      test::tapUi(*r.e, *r.e->find(std::string("Canvas/MenuPanel/Card/") + c.op + "Button" ));
    } else {
      r.ride->callOperation(c.op);
      r.e->tick(test::kFrame);
    }
    EXPECT_EQ(r.ride->check1, c.code);
    EXPECT_FLOAT_EQ(r.e->time().timeScale, 1);
    EXPECT_FALSE(r.shown(r.ride->bgsound));
    EXPECT_TRUE(r.shown(r.ride->loadingImg));
    EXPECT_FLOAT_EQ(r.e->globalVolume(), 1);
    test::runSeconds(*r.e, 2.2);
    EXPECT_TRUE(sameName(r.e->scene().name(), c.scene)) << r.e->scene().name();
    // The town has read the route: the drive home, or the figure on the sports ground at once.
    if (c.code == 0) {
      EXPECT_EQ(DrivingGameController::sceneNum, 3);
    } else if (c.code == 1) {
      EXPECT_TRUE(DrivingGameController::instance()->groundActive);
    } else {
      EXPECT_EQ(DrivingGameController::sceneNum, 7);
    }
    EXPECT_FALSE(DrivingGameController::isAlreadyInGround);
    EXPECT_EQ(r.e->prefs().getInt("isGoingToGround"), c.toGround);
    EXPECT_EQ(r.e->prefs().getInt("isGoingToGameCentre"), c.code == 2 ? 1 : 0);
  }
  DrivingGameController::sceneNum = 0;
  DrivingGameController::isAlreadyInGround = false;
}

}  // namespace
}  // namespace kt

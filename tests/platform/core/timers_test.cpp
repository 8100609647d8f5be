/*
 * Advances an engine by simulated frames and checks when named operations and coroutines run. The
 * fixture loads a one-object scene and ticks it once, leaving a pointer to a behaviour that counts
 * its own runs. Tests change the time scale, hide or remove the object, step on by unscaled
 * seconds and compare the counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

// A screen controller with a named operation and a leaving routine.
class Screen : public Behaviour {
  KT_BEHAVIOUR(Screen)
 public:
  int pings = 0;
  std::vector<double> pingTimes;
  bool left = false;
  int routineSteps = 0;
  int* alsoCount = nullptr;  // outlives the screen

  void describe(Fields& f) override {
    f.op("Ping", [this] {
      ++pings;
      if (alsoCount) ++*alsoCount;
      pingTimes.push_back(engine().time().time);
    });
    f.field("pings", pings);
  }
  // Restores the time scale first, then leaves after two seconds of game time.
  Routine Leave() {
    // This runs inside startRoutine(), before the first wait. The wait counts scaled time, so at
    // scale 0 it would never end without this line.
    engine().setTimeScale(1);
    co_await WaitSeconds(2);
    left = true;
  }
  Routine Count() {
    // Never returns; it stops when the engine no longer resumes it.
    for (;;) {
      ++routineSteps;
      co_await NextFrame();
    }
  }
};

struct Fixture : ::testing::Test {
  std::unique_ptr<Engine> e = test::makeEngine();
  Screen* screen = nullptr;
  void SetUp() override {
    e->registerScene("Test", [this](Scene& s) { screen = &s.create("Screen").add<Screen>(); });
    e->loadSceneNow("Test");
    e->tick(test::kFrame);
  }
};

using Timers = Fixture;

TEST_F(Timers, ScheduledCallFollowsTheTimeScale) {
  struct Case { float scale; double seconds; int pings; };
  for (Case c : {Case{1, 0.9, 0}, Case{1, 1.1, 1}, Case{0.5f, 1.9, 0}, Case{0.5f, 2.1, 1}, Case{0, 5, 0}}) {
    // Loading the scene again gives a new screen whose count starts at zero. At scale 0.5, 1.9 s
    // make 0.95 game seconds, short of the 1 s delay, and 2.1 s make 1.05.
    SetUp();
    e->setTimeScale(c.scale);
    screen->invoke("Ping", 1);
    test::runSeconds(*e, c.seconds);
    EXPECT_EQ(screen->pings, c.pings) << "scale " << c.scale << " after " << c.seconds << " s";
  }
}

TEST_F(Timers, PausedScreenLeavesTwoSecondsAfterItsRoutineRestoresTime) {
  e->setTimeScale(0);
  test::runSeconds(*e, 3);
  screen->startRoutine(screen->Leave());
  EXPECT_FLOAT_EQ(e->timeScale(), 1);
  test::runSeconds(*e, 1.9);
  EXPECT_FALSE(screen->left);
  test::runSeconds(*e, 0.2);
  EXPECT_TRUE(screen->left);
}

TEST_F(Timers, RoutineWaitsStopWhilePausedAndHalveAtHalfSpeed) {
  struct W : Behaviour {
    bool done = false;
    Routine Run() {
      co_await WaitSeconds(1);
      done = true;
    }
  };
  auto& w = e->scene().create("W").add<W>();
  e->setTimeScale(0.5f);
  w.startRoutine(w.Run());
  // 1.9 s at half speed count as 0.95, the pause adds nothing, and the last 0.2 s add 0.1, which
  // passes 1.
  test::runSeconds(*e, 1.9);
  EXPECT_FALSE(w.done);
  e->setTimeScale(0);
  test::runSeconds(*e, 5);
  EXPECT_FALSE(w.done);
  e->setTimeScale(0.5f);
  test::runSeconds(*e, 0.2);
  EXPECT_TRUE(w.done);
}

TEST_F(Timers, HidingStopsRoutinesButScheduledCallsStillRun) {
  screen->startRoutine(screen->Count());
  screen->invoke("Ping", 0.5f);
  test::runFrames(*e, 3);
  int steps = screen->routineSteps;
  EXPECT_GE(steps, 3);
  screen->gameObject().setActive(false);
  test::runSeconds(*e, 1);
  EXPECT_EQ(screen->routineSteps, steps);
  EXPECT_EQ(screen->pings, 1);
  screen->gameObject().setActive(true);
  test::runFrames(*e, 3);
  EXPECT_EQ(screen->routineSteps, steps) << "a stopped routine stays stopped";
}

TEST_F(Timers, RemovedObjectsCallsNeverRunAndCancelStopsTheRest) {
  screen->invoke("Ping", 0.5f);
  screen->invokeRepeating("Ping", 0.1f, 0.1f);
  // The repeating call lands at 0.1, 0.2 and 0.3 s; the single one, due at 0.5, is still pending
  // when cancelInvoke() drops both.
  test::runSeconds(*e, 0.35);
  EXPECT_EQ(screen->pings, 3);
  screen->cancelInvoke();
  test::runSeconds(*e, 1);
  EXPECT_EQ(screen->pings, 3);

  int outside = 0;
  // Counted outside the screen, because its own fields must not be read once it is removed.
  screen->alsoCount = &outside;
  screen->invoke("Ping", 0.5f);
  e->scene().remove(screen->gameObject());
  Handle<Screen> gone(screen);
  test::runSeconds(*e, 1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(outside, 0);
}

TEST_F(Timers, CallsScheduledOnEveryFrameEachRunAfterTheirOwnDelay) {
  for (int i = 0; i < 5; ++i) {
    screen->invoke("Ping", 1);
    e->tick(test::kFrame);
  }
  test::runSeconds(*e, 1.5);
  ASSERT_EQ(screen->pings, 5);
  // Calls made a frame apart must land a frame apart, not bunched together.
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(screen->pingTimes[i] - screen->pingTimes[i - 1], test::kFrame, 1e-4);
}

TEST_F(Timers, CancelByNameLeavesOtherOperations) {
  struct Two : Behaviour {
    int a = 0, b = 0;
    void describe(Fields& f) override {
      f.op("A", [this] { ++a; });
      f.op("B", [this] { ++b; });
    }
  };
  auto& t = e->scene().create("T").add<Two>();
  t.invoke("A", 0.2f);
  t.invoke("B", 0.2f);
  t.cancelInvoke("A");
  t.invoke("A", 0.4f);  // scheduled after the cancel: runs
  test::runSeconds(*e, 0.5);
  EXPECT_EQ(t.a, 1);
  EXPECT_EQ(t.b, 1);
}

TEST_F(Timers, UnknownOperationIsLoggedNotRun) {
  screen->invoke("Pong", 0.1f);
  // Checked without a tick: the name is looked up when the call is scheduled.
  EXPECT_TRUE(e->log().contains("Pong"));
}

}  // namespace
}  // namespace kt

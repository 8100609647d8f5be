// The main menu's idle life: exactly as it always was for 20 s, then easing to a stop while
// nobody is there, and going again at once at the first sign of someone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/ui.h"
#include "shell/final_main_menu.h"
#include "shell/idle_motion.h"
#include "tests/shell/shell_fixture.h"

namespace kt {
namespace {

// Something that only waits for a call, on the screen or on an object that outlives it.
class Waiter : public Behaviour {
  KT_BEHAVIOUR(Waiter)
 public:
  int calls = 0;
  void describe(Fields& f) override { f.op("Later", [this] { ++calls; }); }
};

struct RestingMenu : ::testing::Test {
  test::ShellGame g;
  Engine& e = *g.e;
  void SetUp() override {
    FinalMainMenu::isfirsttimeplay = false;
    ASSERT_TRUE(e.loadSceneNow("MainMenu"));
  }
  GameObject& play() { return *e.find("Canvas/PlayButton"); }
  float playScale() { return play().transform().localScale.x; }
  // Whether the breathing Play button changes size over the next frames.
  bool breathes(int frames = 10) {
    float first = playScale();
    bool changed = false;
    for (int i = 0; i < frames; ++i) {
      e.tick(test::kFrame);
      changed = changed || playScale() != first;
    }
    return changed;
  }
  void restNow() {
    test::runSeconds(e, RestClock::kQuietSeconds + RestClock::kStopSeconds + 0.2);
    ASSERT_TRUE(e.restClock().resting());
    ASSERT_FALSE(breathes());
  }
};

TEST_F(RestingMenu, BreathesAsAlwaysForTwentySecondsThenEasesToAStop) {
  auto* breath = play().get<IdleMotion>();
  ASSERT_NE(breath, nullptr);
  // The game's own time, to the bit, at uneven frames: the first 20 s look as they always have.
  float frames[] = {1.f / 60, 1.f / 30, 0.05f, 1.f / 144};
  for (int i = 0; e.time().unscaledTime < 19.5; ++i) {
    e.tick(frames[i % 4]);
    float k = 1 + breath->amount * std::sin(static_cast<float>(e.time().time) * breath->speed + breath->phase);
    ASSERT_EQ(playScale(), k) << "at " << e.time().time << " s";
  }
  EXPECT_EQ(e.restClock().pace(), 1.f);
  test::runSeconds(e, 0.5 + RestClock::kStopSeconds / 2);
  EXPECT_GT(e.restClock().pace(), 0.f);
  EXPECT_LT(e.restClock().pace(), 1.f) << "slowing down, not stopped dead";
  EXPECT_TRUE(breathes());
  test::runSeconds(e, RestClock::kStopSeconds);
  EXPECT_TRUE(e.restClock().resting());
  EXPECT_FALSE(breathes(120));
}

TEST_F(RestingMenu, WakesAtOnceAtEverySignOfSomeone) {
  struct Case {
    const char* what;
    std::function<void(Engine&)> act;
  };
  const Case cases[] = {
      {"a touch on the sky", [](Engine& en) { test::tapAt(en, {200, 300}); }},
      {"a key", [](Engine& en) { en.input().keyDown("a"); en.tick(test::kFrame); en.input().keyUp("a"); }},
      {"a line spoken", [](Engine& en) { en.speak("Hello"); }},
      {"a call the screen scheduled", [](Engine& en) { en.scene().create("Waiter").add<Waiter>().invoke("Later", 0); }},
      {"a new scene", [](Engine& en) { en.loadSceneNow("MainMenu"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restNow();
    c.act(e);
    test::runSeconds(e, RestClock::kStartSeconds + 0.05);
    EXPECT_EQ(e.restClock().pace(), 1.f);
    EXPECT_TRUE(breathes());
  }
}

// A screen's own late steps (the town's walk to the car ends about 9 s in) keep it going, but
// they are no one's hand: it still rests 20 s after it opened, and a sound wakes it only briefly.
TEST_F(RestingMenu, ItsOwnLateStepsDoNotPutOffItsRest) {
  auto& waiter = e.scene().create("Waiter").add<Waiter>();
  waiter.invoke("Later", 9);
  test::runSeconds(e, RestClock::kQuietSeconds + RestClock::kStopSeconds + 0.2);
  EXPECT_EQ(waiter.calls, 1);
  EXPECT_TRUE(e.restClock().resting());
  e.speak("Hello");
  test::runSeconds(e, RestClock::kStartSeconds + 0.05);
  EXPECT_TRUE(breathes());
  test::runSeconds(e, RestClock::kEventQuietSeconds + RestClock::kStopSeconds + 0.2);
  EXPECT_TRUE(e.restClock().resting());
}

TEST_F(RestingMenu, ServicesThatOutliveTheScreenDoNotWakeIt) {
  GameObject& service = e.scene().create("Service");
  e.keepAcrossScenes(service);
  auto& waiter = service.add<Waiter>();
  restNow();
  waiter.invokeRepeating("Later", 0.2f, 0.5f);  // say, an ad service trying again
  test::runSeconds(e, 3);
  EXPECT_GE(waiter.calls, 5);
  EXPECT_TRUE(e.restClock().resting());
  EXPECT_FALSE(breathes());
}

}  // namespace
}  // namespace kt

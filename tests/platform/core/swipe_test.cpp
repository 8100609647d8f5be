// Swipes read from the pointer list through the engine's frame loop.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/script_runner.h"
#include "platform/core/swipe.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

// Runs the tracker once a frame and sorts what comes of it: a finished swipe goes to one list, the
// reason for a refused one to the other. The tests read both lists after the frames have run.
class SwipeLog : public Behaviour {
  KT_BEHAVIOUR(SwipeLog)
 public:
  SwipeTracker tracker;
  std::vector<Swipe> swipes;
  std::vector<SwipeRefusal> refusals;
  void update() override {
    // Taken before the update, since a refusal shows only as tracking that was on and is now off
    // with no swipe returned. Frames with no finger down therefore log nothing.
    bool was = tracker.tracking();
    if (auto s = tracker.update(engine().input(), engine().time())) swipes.push_back(*s);
    else if (was && !tracker.tracking()) refusals.push_back(tracker.refusal());
  }
};

struct SwipeScene {
  std::unique_ptr<Engine> engine = test::makeEngine();
  SwipeLog* log = nullptr;
  SwipeScene() {
    // The lambda keeps this and fills log when the scene loads, so the struct must stay where it
    // was built. The scene owns the SwipeLog; log only points at it.
    engine->registerScene("Pitch", [this](Scene& s) { log = &s.create("Swipes").add<SwipeLog>(); });
    engine->loadSceneNow("Pitch");
    engine->tick(test::kFrame);
  }
  // A finger from `from` to `to` in `moves` frames, the time scale `scale` while it is down
  // (and `releaseScale` when it comes up), each frame `dt` long.
  void swipe(Vec2 from, Vec2 to, int moves, float scale, float releaseScale, float dt = test::kFrame) {
    engine->setTimeScale(scale);
    engine->input().pointerDown(from);
    engine->tick(dt);
    for (int i = 1; i <= moves; ++i) {
      // The last step, i equal to moves, lands on the end point, so the release adds no distance.
      engine->input().pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
      engine->tick(dt);
    }
    // Set after the last move's frame, so only the frame that sees the release runs at this scale.
    engine->setTimeScale(releaseScale);
    engine->input().pointerUp(to);
    engine->tick(dt);
    // A frame at normal speed with the finger up parts this swipe from the next.
    engine->setTimeScale(1);
    engine->tick(dt);
  }
};

TEST(SwipeTest, ASwipeHasItsEndsDurationAndSpeed) {
  SwipeScene s;
  s.swipe({400, 600}, {520, 300}, 11, 1, 1);
  ASSERT_EQ(s.log->swipes.size(), 1u);
  const Swipe w = s.log->swipes[0];
  EXPECT_FLOAT_EQ(w.start.x, 400);
  EXPECT_FLOAT_EQ(w.end.y, 300);
  EXPECT_NEAR(w.duration, 12 * test::kFrame, 1e-4);  // down for 12 frames
  // About 323 units in 0.2 s, so roughly 1616 units a second.
  EXPECT_NEAR(w.speed(), std::sqrt(120.f * 120 + 300 * 300) / (12 * test::kFrame), 1.f);

  // At half speed the same finger takes half the game time, so the swipe is twice as fast.
  s.swipe({400, 600}, {520, 300}, 11, 0.5f, 0.5f);
  ASSERT_EQ(s.log->swipes.size(), 2u);
  EXPECT_NEAR(s.log->swipes[1].speed(), w.speed() * 2, 2.f);
}

TEST(SwipeTest, SwipesWithoutGameTimeAreRefused) {
  struct Case { const char* name; float scale, releaseScale, dt; SwipeRefusal why; };
  // A zero frame length stops game time even at scale 1, yet it is told apart from a time scale of
  // 0.
  for (Case c : {Case{"no time passes between press and release", 1, 1, 0, SwipeRefusal::ZeroDuration},
                 Case{"paused throughout", 0, 0, test::kFrame, SwipeRefusal::TimeStopped},
                 Case{"begun while paused, ended after", 0, 1, test::kFrame, SwipeRefusal::TimeStopped},
                 Case{"ended while paused", 1, 0, test::kFrame, SwipeRefusal::TimeStopped}}) {
    SCOPED_TRACE(c.name);
    SwipeScene s;
    s.swipe({300, 500}, {300, 100}, 6, c.scale, c.releaseScale, c.dt);
    EXPECT_TRUE(s.log->swipes.empty());
    ASSERT_EQ(s.log->refusals.size(), 1u);
    EXPECT_EQ(s.log->refusals[0], c.why);
    // The next swipe, with time running, counts.
    s.swipe({300, 500}, {300, 100}, 6, 1, 1);
    EXPECT_EQ(s.log->swipes.size(), 1u);
  }
}

TEST(SwipeTest, FollowsTheFirstFingerOnly) {
  SwipeScene s;
  s.engine->input().pointerDown(1, {100, 500});
  s.engine->tick(test::kFrame);
  s.engine->input().pointerDown(2, {700, 500});
  s.engine->tick(test::kFrame);
  // The second finger has moved 400 units by now, yet its release must neither log a swipe nor end
  // the first finger's.
  s.engine->input().pointerUp(2, {700, 100});
  s.engine->tick(test::kFrame);
  EXPECT_TRUE(s.log->swipes.empty());
  s.engine->input().pointerUp(1, {150, 200});
  s.engine->tick(test::kFrame);
  ASSERT_EQ(s.log->swipes.size(), 1u);
  EXPECT_EQ(s.log->swipes[0].pointerId, 1);
  EXPECT_FLOAT_EQ(s.log->swipes[0].end.x, 150);
}

// The scripted mode's swipe: a finger across the screen taking the time the line gives.
TEST(SwipeTest, TheScriptedSwipeCrossesTheScreenInItsTime) {
  SwipeScene s;
  s.engine->setScreenSize({1000, 500});
  auto play = [&](const std::string& script) {
    std::ostringstream out;
    ScriptRunner r(*s.engine, script, out);
    // The frame limit keeps a script that never finishes from hanging the test.
    for (int i = 0; i < 1000 && !r.finished(); ++i) {
      r.advance();
      if (!r.finished()) s.engine->tick(test::kFrame);
    }
    return r.exitCode();
  };
  // Positions are fractions of the screen: on 1000 by 500, 0.2 and 0.8 give (200, 400), and 0.6
  // and 0.3 give (600, 150).
  EXPECT_EQ(play("swipe 0.2 0.8 0.6 0.3 0.5\nframes 2\n"), 0);
  ASSERT_EQ(s.log->swipes.size(), 1u);
  const Swipe w = s.log->swipes[0];
  EXPECT_FLOAT_EQ(w.start.x, 200);
  EXPECT_FLOAT_EQ(w.start.y, 400);
  EXPECT_FLOAT_EQ(w.end.x, 600);
  EXPECT_FLOAT_EQ(w.end.y, 150);
  EXPECT_NEAR(w.duration, 0.5f, 2 * test::kFrame);
  // A missing duration, a negative one and words for numbers each end with code 2.
  for (const char* bad : {"swipe 0.2 0.8 0.6 0.3\n", "swipe 0.2 0.8 0.6 0.3 -1\n", "swipe a b c d 1\n"})
    EXPECT_EQ(play(bad), 2) << bad;
  EXPECT_EQ(s.log->swipes.size(), 1u) << "a malformed line swipes nothing";
}

}  // namespace
}  // namespace kt

// The test pitch played through the engine loop: swipes shoot, taps and paused swipes do not,
// and each shot ends in one outcome and a new ball.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/props/shot_judge.h"
#include "kit/props/test_pitch.h"
#include "platform/world/figure_pose.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "shell/scene_names.h"
#include "tests/platform/core/test_engine.h"

namespace kt::props {
namespace {

struct Pitch {
  std::unique_ptr<Engine> e = test::makeEngine();
  TestPitch* pitch = nullptr;
  // The scene has to be registered before it is loaded by name, and it runs for half a second
  // before the pitch is looked up and a test reads the ball's spot.
  Pitch() {
    e->setScreenSize({1280, 720});
    registerPropsScenes(*e);
    e->loadSceneNow(scenes::kTestPitch);
    test::runSeconds(*e, 0.5);
    pitch = e->scene().find("TestPitch")->get<TestPitch>();
  }
  // A finger from `from` to `to` (fractions of the screen) over `frames` frames.
  void swipe(Vec2 from, Vec2 to, int frames) {
    // On the 1280 x 720 screen {0.5, 0.85} becomes pixel (640, 612); y grows downwards, so a swipe
    // up the pitch ends at a smaller y.
    Vec2 s = e->screenSize();
    Vec2 a{from.x * s.x, from.y * s.y}, b{to.x * s.x, to.y * s.y};
    e->input().pointerDown(a);
    e->tick(test::kFrame);
    for (int i = 1; i <= frames; ++i) {
      // The last step has i equal to frames, so the finger is already at the end point, with a
      // tick of its own, before it lifts.
      e->input().pointerMove(a + (b - a) * (static_cast<float>(i) / static_cast<float>(frames)));
      e->tick(test::kFrame);
    }
    e->input().pointerUp(b);
    e->tick(test::kFrame);
  }
  int shots() const { return pitch->goals + pitch->misses + pitch->saves; }
  // Looked up through the pitch on each call, because a finished shot puts another ball in its
  // place.
  Vec3 ballAt() const { return pitch->ball->transform().position(); }
};

TEST(TestPitchTest, ASwipeShootsAndTheShotEndsInOneOutcomeAndANewBall) {
  struct Case { const char* name; Vec2 to; };
  for (Case c : {Case{"up the middle", {0.5f, 0.3f}}, Case{"to the right", {0.75f, 0.4f}},
                 Case{"far to the left", {0.05f, 0.6f}}}) {
    SCOPED_TRACE(c.name);
    Pitch p;
    // Kept only to compare addresses later; it must not be dereferenced once the ball has been
    // replaced.
    GameObject* first = p.pitch->ball.get();
    Vec3 spot = p.ballAt();
    p.swipe({0.5f, 0.85f}, c.to, 12);
    test::runSeconds(*p.e, 0.2);
    EXPECT_EQ(p.e->scene().find("Kicker")->get<FigurePose>()->stateName(), "kick");
    test::runSeconds(*p.e, 0.5);
    EXPECT_GT(p.ballAt().z, spot.z + 3) << "the ball is on its way";
    bool ended = false;
    // Stops at the first outcome, or after 240 frames, so a shot that never ends fails the
    // assertion instead of hanging.
    for (int i = 0; i < 240 && !ended; ++i) {
      p.e->tick(test::kFrame);
      ended = p.shots() > 0;
    }
    ASSERT_TRUE(ended);
    // Long enough for the new ball to appear, and for a second outcome of the same shot to show up
    // in the count.
    test::runSeconds(*p.e, 2.5);
    EXPECT_EQ(p.shots(), 1);
    EXPECT_NE(p.pitch->ball.get(), first) << "a new ball";
    EXPECT_NEAR(distance(p.ballAt(), spot), 0, 0.01f) << "waiting on the spot";
    EXPECT_FALSE(p.pitch->ball->get<ShotJudge>()->decided());
  }
}

TEST(TestPitchTest, TapsAndSwipesWhilePausedDoNotShoot) {
  struct Case { const char* name; Vec2 to; int frames; bool paused; };
  // The tap starts and ends on one point. The short drag covers 25.6 by 36 pixels, about 44 in
  // all, which must still be too little for a shot.
  for (Case c : {Case{"a tap", {0.5f, 0.85f}, 1, false}, Case{"a short drag", {0.52f, 0.8f}, 6, false},
                 Case{"a swipe while paused", {0.5f, 0.3f}, 12, true}}) {
    SCOPED_TRACE(c.name);
    Pitch p;
    Vec3 spot = p.ballAt();
    if (c.paused) p.e->setTimeScale(0);
    p.swipe({0.5f, 0.85f}, c.to, c.frames);
    // Time runs again only after the finger has lifted, so a shot held back by the pause would
    // show in the next 2 seconds.
    p.e->setTimeScale(1);
    test::runSeconds(*p.e, 2);
    EXPECT_NEAR(distance(p.ballAt(), spot), 0, 0.01f);
    EXPECT_EQ(p.shots(), 0);
  }
}

}  // namespace
}  // namespace kt::props

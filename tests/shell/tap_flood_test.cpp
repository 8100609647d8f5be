// A child mashing the screen faster than the frames: every tap of a frame counts in that frame,
// so the game answers the last tap at once instead of replaying the flood for minutes, and what
// waits for the next frame stays bounded.
#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"
#include "shell/final_main_menu.h"
#include "shell/keys.h"
#include "tests/shell/shell_fixture.h"

namespace kt {
namespace {

struct TapFlood : ::testing::Test {
  test::ShellGame g;
  void SetUp() override {
    FinalMainMenu::isfirsttimeplay = false;
    g.e->loadSceneNow("Splash");
    test::runSeconds(*g.e, 3.2);
    ASSERT_EQ(g.e->scene().name(), "MainMenu");
  }
  Vec2 centre(const std::string& path) { return g.e->find(path)->get<RectTransform>()->screenRect().center(); }
  // Taps queued between two frames, as a window delivers them after a slow frame.
  void queueTaps(const std::string& path, int n) {
    const Vec2 p = centre(path);
    for (int i = 0; i < n; ++i) {
      g.e->input().pointerDown(p);
      g.e->input().pointerUp(p);
    }
  }
  FinalMainMenu* menu() { return g.e->scene().findBehaviour<FinalMainMenu>(); }
};

TEST_F(TapFlood, EveryTapOfAFrameCountsInThatFrame) {
  for (int taps : {1, 7, 10}) {
    SCOPED_TRACE(taps);
    const int muted = (g.e->prefs().getInt(keys::kSound) + taps) % 2;  // each tap switches the sound
    queueTaps("Canvas/SoundButton", taps);
    g.e->tick(test::kFrame);
    EXPECT_EQ(g.e->prefs().getInt(keys::kSound), muted);
    EXPECT_EQ(g.e->input().queued(), 0u);
    test::runFrames(*g.e, 2);
    EXPECT_EQ(g.e->prefs().getInt(keys::kSound), muted) << "nothing was left for later frames";
  }
}

// 600 taps beside Play, then one on it: Play answers in the same frame. A flood far past what
// one frame can take in is cut to the bound, and nothing stays held.
TEST_F(TapFlood, PlayAnswersAtOnceAfterAFlood) {
  struct Case { int flood; };
  for (Case c : {Case{600}, Case{100000}}) {
    SCOPED_TRACE(c.flood);
    g.e->loadSceneNow("MainMenu");
    test::runFrames(*g.e, 2);
    ASSERT_FALSE(menu()->loadigImg->activeInHierarchy());
    queueTaps("Canvas/CoinsPanel", c.flood);
    EXPECT_LE(g.e->input().queued(), Input::kMaxQueued + 1);
    g.e->tick(test::kFrame);
    EXPECT_FALSE(g.e->input().pointerHeld());
    queueTaps("Canvas/PlayButton", 1);
    g.e->tick(test::kFrame);
    EXPECT_TRUE(menu()->loadigImg->activeInHierarchy()) << "Play has not acted";
  }
}

}  // namespace
}  // namespace kt

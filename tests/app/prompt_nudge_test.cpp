// The speaker on every game screen and the nudge after a quiet spell, on the game's scenes.
#include <gtest/gtest.h>

#include "app/game_scenes.h"
#include "shell/prompt_button.h"
#include "shell/screen.h"
#include "tests/shell/parents_fixture.h"

namespace kt {
namespace {

struct GameWithPrompt : test::ParentsGame {
  GameWithPrompt() {
    registerScenes = [](Engine& engine) { registerGameScenes(engine); };
  }
  PromptButton* prompt() { return dynamic_cast<PromptButton*>(e->findByClass("PromptButton")); }
};

// Screens for grown-ups, the splash and the goodbye have no round to repeat.
bool withoutSpeaker(const std::string& scene) {
  // The test pitch is a development scene for the sports props, not a game screen.
  for (const char* s : {"Splash", "MainMenu", "ParentsPage", "RestTime", "TestPitch"})
    if (scene == s) return true;
  return false;
}

TEST(PromptButton, EveryGameScreenHasOneThatSaysTheScreensLastWords) {
  GameWithPrompt g;
  g.start();
  for (const std::string& name : g.e->scenes().names()) {
    SCOPED_TRACE(name);
    g.e->loadSceneNow(name);
    g.play(3);
    PromptButton* p = g.prompt();
    if (withoutSpeaker(name)) {
      EXPECT_EQ(p, nullptr);
      continue;
    }
    ASSERT_NE(p, nullptr);
    const std::string words = p->instruction();
    if (words.empty()) {
      EXPECT_FALSE(p->button->activeInHierarchy()) << "nothing to say: no speaker";
      continue;
    }
    EXPECT_EQ(words, g.e->audioRecord().said().back());
    const std::size_t before = g.e->audioRecord().said().size();
    g.tap("PromptCanvas/PromptButton");
    ASSERT_EQ(g.e->audioRecord().said().size(), before + 1);
    EXPECT_EQ(g.e->audioRecord().said().back(), words);
  }
}

// Eight seconds without a touch in a round: the instruction once more and the ghost hand with
// the round's gesture; a touch hides it and the next quiet spell counts from there.
TEST(PromptButton, TheNudgeComesAfterEightQuietSecondsAndGoesAtATouch) {
  struct Case { const char* scene; Nudge::Gesture gesture; const char* begin = nullptr; };  // begin: the round
  for (const Case& c : {Case{"TraceAlphabet", Nudge::Gesture::Trace}, Case{"CountingGamePlay1", Nudge::Gesture::Tap},
                        Case{"GamePlay", Nudge::Gesture::Drag},
                        Case{"DrivingGamePlay", Nudge::Gesture::Hold, "SkipStartScene"}}) {
    SCOPED_TRACE(c.scene);
    GameWithPrompt g;
    g.start(c.scene);
    g.e->tick(1.f / 60);
    PromptButton* p = g.prompt();
    ASSERT_NE(p, nullptr);
    if (c.begin) p->screen->callOperation(c.begin);
    test::runSeconds(*g.e, 7.8);
    ASSERT_EQ(p->screen->nudge().gesture, c.gesture);
    EXPECT_FALSE(p->handShown());
    const std::size_t said = g.e->audioRecord().said().size();
    test::runSeconds(*g.e, 0.4);
    EXPECT_TRUE(p->handShown());
    ASSERT_EQ(g.e->audioRecord().said().size(), said + 1);
    EXPECT_EQ(g.e->audioRecord().said().back(), p->instruction());
    test::runSeconds(*g.e, 20);
    EXPECT_EQ(g.e->audioRecord().said().size(), said + 1) << "said once a quiet spell";
    test::tapAt(*g.e, {5, 5});
    EXPECT_FALSE(p->handShown());
    test::runSeconds(*g.e, 7.5);
    EXPECT_FALSE(p->handShown());
    test::runSeconds(*g.e, 1);
    EXPECT_TRUE(p->handShown());
    // Paused, nothing waits for the child.
    test::tapAt(*g.e, {5, 5});
    g.e->setTimeScale(0);
    test::runSeconds(*g.e, 9);
    EXPECT_FALSE(p->handShown());
  }
}

}  // namespace
}  // namespace kt

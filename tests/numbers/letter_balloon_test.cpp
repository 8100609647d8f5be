// The letter balloon game driven headless through its real scene.
#include <gtest/gtest.h>

#include "numbers/letter_balloon_controller.h"
#include "tests/numbers/counting_fixture.h"

namespace kt {
namespace {

using test::CountingGame;
using test::runSeconds;

TEST(LetterBalloonTest, FirstRunAsksForAAndNoWrongBalloonShowsIt) {
  CountingGame g;
  auto& game = g.open<AlphabetGameController>("CountingGamePlay2");
  EXPECT_EQ(game.targetNumTxt->text, "A");
  EXPECT_TRUE(g.said("Find the letter A"));
  // Enough play time for balloons of both kinds to be on screen; the two checks for empty lists
  // keep the loops below from passing with nothing to look at.
  runSeconds(*g.e, 40);
  auto right = g.tagged("correctBalloon"), wrong = g.tagged("wrongBalloon");
  EXPECT_FALSE(right.empty());
  EXPECT_FALSE(wrong.empty());
  // A correct balloon may show either case of the letter, so a wrong one must show neither, or a
  // child would be told that a right answer is wrong.
  for (GameObject* b : right) EXPECT_TRUE(g.textOf(*b) == "A" || g.textOf(*b) == "a") << g.textOf(*b);
  for (GameObject* b : wrong) {
    EXPECT_NE(g.textOf(*b), "A");
    EXPECT_NE(g.textOf(*b), "a");
    EXPECT_EQ(g.textOf(*b).size(), 1u);
  }
}

TEST(LetterBalloonTest, DraggingTheLetterFillsTheSliderAndZIsFollowedByA) {
  struct Case { int before; int after; int reward; bool ad; };
  // The stored number is the letter's index, so 25 is Z: it wraps to 0 and pays 100 coins where
  // the others pay 10. The ad follows the number after the level: 0 and 3 divide by three and ask,
  // 1 does not.
  for (Case c : {Case{25, 0, 100, true}, Case{2, 3, 10, true}, Case{0, 1, 10, false}}) {
    CountingGame g;
    g.prefs().setInt(keys::kAlphaLevelNum, c.before);
    auto& game = g.open<AlphabetGameController>("CountingGamePlay2");
    Vec3 basket = g.e->find("Collector")->transform().position();
    // Starts one step from the end. The wrong balloon takes one step back, so exactly two correct
    // ones are then needed, as the loop below drags.
    game.slider->setValue(game.slider->maxValue - 1);
    // One wrong move first: a step back.
    GameObject* w = g.waitForBalloon("wrongBalloon");
    ASSERT_NE(w, nullptr);
    g.dragTo(*w, basket);
    EXPECT_EQ(game.slider->value, game.slider->maxValue - 2);
    for (int k = 0; k < 2; ++k) {
      GameObject* b = g.waitForBalloon("correctBalloon");
      ASSERT_NE(b, nullptr);
      g.dragTo(*b, basket);
      runSeconds(*g.e, 2.2);
    }
    EXPECT_EQ(g.prefs().getInt(keys::kAlphaLevelNum), c.after);
    EXPECT_EQ(g.prefs().getInt(keys::kCoins), c.reward);
    ASSERT_TRUE(game.levelCmpPanel->activeSelf());
    EXPECT_EQ(game.levelCmpPanel->child(0)->get<Text>()->text, "REWARD: " + std::to_string(c.reward) + " COINS");
    EXPECT_TRUE(g.tagged("correctBalloon").empty());
    runSeconds(*g.e, 0.6);
    std::size_t ads = g.interstitialsAsked();
    g.tapUi("Canvas/LevelCmpPanel/NextButton");
    EXPECT_EQ(g.interstitialsAsked() - ads, c.ad ? 1u : 0u);
    runSeconds(*g.e, 0.3);
    // The controller is looked up again in the current scene, so the letter checked is the one
    // shown after Next. With 3 stored that is 'A' + 3, or D.
    auto* next = g.e->scene().findBehaviour<AlphabetGameController>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->targetNumTxt->text, std::string(1, static_cast<char>('A' + c.after)));
  }
}

TEST(LetterBalloonTest, TwoLastBalloonsCompleteTheLetterOnce) {
  CountingGame g;
  auto& game = g.open<AlphabetGameController>("CountingGamePlay2");
  game.slider->setValue(game.slider->maxValue - 1);
  // The first call fills the slider and the second comes 0.05 seconds later, before the completion
  // has run its course. Progress and coins must still go up only once.
  game.AddSliderValue();
  runSeconds(*g.e, 0.05);
  game.AddSliderValue();
  runSeconds(*g.e, 4);
  EXPECT_EQ(g.prefs().getInt(keys::kAlphaLevelNum), 1);
  EXPECT_EQ(g.prefs().getInt(keys::kCoins), game.coinsByLvlCmp);
}

}  // namespace
}  // namespace kt

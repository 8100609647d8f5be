// The number ball and letter ball games driven headless through their real scenes.
#include <gtest/gtest.h>

#include <cctype>

#include "numbers/letter_ball_controller.h"
#include "numbers/number_ball.h"
#include "numbers/number_ball_controller.h"
#include "tests/numbers/counting_fixture.h"

namespace kt {
namespace {

using test::CountingGame;
using test::kFrame;
using test::runSeconds;

// The balls in placing order.
std::vector<GameObject*> balls(CountingGame& g) {
  // Tests index into this order: on the levels they open, entry 0 is a right ball and entry 1 a
  // wrong one.
  std::vector<GameObject*> out;
  for (Behaviour* b : g.e->scene().behaviours()) {
    if (auto* ball = dynamic_cast<Ball*>(b); ball && g.e->scene().belongsHere(ball)) out.push_back(&ball->gameObject());
  }
  return out;
}

// The target is the level number plus 2. Level 0 wants 2, so 1+1 is right and 0+1 is wrong; level
// 3 wants 5, so 1+4 is right and 1+1 is wrong.
TEST(NumberBallTest, FirstLevelsPlaceTheFirstRightAndWrongSums) {
  struct Case { int levelNo; const char* first; const char* second; };
  for (Case c : {Case{0, "1+1", "0+1"}, Case{3, "1+4", "1+1"}}) {
    CountingGame g;
    g.prefs().setInt(keys::kLevelNo, c.levelNo);
    auto& game = g.open<BallGameController>("CountingGamePlay1");
    runSeconds(*g.e, 0.2);
    auto all = balls(g);
    // Only level 0 has a fixed count, the first entry; later levels draw theirs, as the next test
    // checks.
    if (c.levelNo == 0) {
      EXPECT_EQ(all.size(), static_cast<std::size_t>(game.noOfItems[0]));
    }
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(g.textOf(*all[0]), c.first);
    EXPECT_EQ(all[0]->tag, "correctBalloon");
    EXPECT_EQ(g.textOf(*all[1]), c.second);
    EXPECT_EQ(all[1]->tag, "wrongBalloon");
    int target = c.levelNo + 2;
    for (GameObject* b : all) {
      int v = test::evaluate(g.textOf(*b));
      // Checks both directions: a ball that equals the target must carry the right tag, and no
      // other ball may.
      EXPECT_EQ(v == target, b->tag == "correctBalloon") << g.textOf(*b);
      EXPECT_GE(v, 0);
    }
    // One slider step per right ball, so the level can be filled only by tapping them all.
    EXPECT_EQ(game.slider->maxValue, static_cast<float>(g.tagged("correctBalloon").size()));
    EXPECT_EQ(game.correctBallCount, static_cast<int>(g.tagged("correctBalloon").size()));
    EXPECT_TRUE(g.said("Find balls having result of " + std::to_string(target)));
  }
}

TEST(NumberBallTest, LaterLevelsDrawTheirCountFromTheOtherEntries) {
  // The count is drawn at random, so several seeds are tried; each must land on an entry after the
  // first.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    CountingGame g(seed);
    g.prefs().setInt(keys::kLevelNo, 4);
    auto& game = g.open<BallGameController>("CountingGamePlay1");
    runSeconds(*g.e, 0.2);
    std::vector<int> later(game.noOfItems.begin() + 1, game.noOfItems.end());
    EXPECT_NE(std::find(later.begin(), later.end(), game.totalItems), later.end()) << game.totalItems;
    EXPECT_EQ(balls(g).size(), static_cast<std::size_t>(game.totalItems));
  }
}

TEST(NumberBallTest, ARightBallCountsOnceAWrongOneOnlySounds) {
  CountingGame g;
  auto& game = g.open<BallGameController>("CountingGamePlay1");
  runSeconds(*g.e, 0.2);
  auto all = balls(g);
  GameObject* wrong = all[1];
  for (int k = 0; k < 3; ++k) g.tapWorld(*wrong);
  EXPECT_EQ(g.count("wrong"), 3u);
  EXPECT_TRUE(wrong->activeInHierarchy());
  // A handle turns false once its object is destroyed, which a raw pointer could not show.
  Handle<GameObject> right = all[0];
  g.tapWorld(*right);
  g.tapWorld(*right);  // within its last 0.2 s
  runSeconds(*g.e, 2.2);
  EXPECT_FALSE(right);
  // One tap is worth one step even though the ball was hit twice. If it was the only right ball,
  // that step completes the level and the slider is expected back at 0.
  EXPECT_EQ(game.slider->value, game.slider->maxValue >= 2 ? 1.f : 0.f);
  EXPECT_EQ(g.count("success"), 1u);
}

TEST(NumberBallTest, TappingEveryRightBallCompletesTheLevel) {
  CountingGame g;
  g.prefs().setInt(keys::kCoins, 7);
  auto& game = g.open<BallGameController>("CountingGamePlay1");
  runSeconds(*g.e, 0.2);
  // The list is taken once, before any tap. Each pointer is used while its ball still exists, and
  // the 0.3 s pause outlasts the 0.2 s a tapped ball has left.
  for (GameObject* b : g.tagged("correctBalloon")) {
    g.tapWorld(*b);
    runSeconds(*g.e, 0.3);
  }
  // The last step arrives about 2 s after its tap. The stars are up by then, and half a second
  // later they have given way to the panel.
  runSeconds(*g.e, 2.2);
  EXPECT_EQ(g.prefs().getInt(keys::kLevelNo), 1);
  EXPECT_EQ(g.prefs().getInt(keys::kCoins), 7 + game.coinsByLvlCmp);
  EXPECT_TRUE(g.tagged("wrongBalloon").empty());
  EXPECT_TRUE(game.starsImg->activeSelf());
  runSeconds(*g.e, 0.5);
  EXPECT_FALSE(game.starsImg->activeSelf());
  ASSERT_TRUE(game.levelCmpPanel->activeSelf());
  EXPECT_EQ(game.levelCmpPanel->child(0)->get<Text>()->text, "REWARD: 10 COINS");
  EXPECT_FALSE(game.homeBtn->activeSelf());
  EXPECT_GE(g.count("complete"), 1u);
  // Leaves the panel time to finish appearing before its button is tapped.
  runSeconds(*g.e, 0.6);
  g.tapUi("Canvas/LevelCmpPanel/NextButton");
  runSeconds(*g.e, 0.3);
  auto* again = g.e->scene().findBehaviour<BallGameController>();
  ASSERT_NE(again, nullptr);
  // The saved level is now 1, so the reloaded scene asks for 1 + 2 = 3.
  EXPECT_EQ(again->targetNumTxt->text, "3");
}

// The reward is ten coins times the new level number, but from 9 on it is 100: a save of 7 pays
// 80, and 8 pays 100, not 90. An ad is asked for when the new number divides by three, as 3 and 9
// do here.
TEST(NumberBallTest, RewardsAndInterstitialsFollowLevelNo) {
  struct Case { int before; int reward; bool ad; };
  for (Case c : {Case{0, 10, false}, Case{2, 30, true}, Case{7, 80, false}, Case{8, 100, true}, Case{9, 100, false}}) {
    CountingGame g;
    g.prefs().setInt(keys::kLevelNo, c.before);
    auto& game = g.open<BallGameController>("CountingGamePlay1");
    game.LevelCompleted();
    game.LevelCompleted();  // once per level
    runSeconds(*g.e, 1.2);
    EXPECT_EQ(g.prefs().getInt(keys::kLevelNo), c.before + 1);
    EXPECT_EQ(g.prefs().getInt(keys::kCoins), c.reward) << c.before;
    // Counted just before the tap, so only requests made by the Next button show in the
    // difference.
    std::size_t ads = g.interstitialsAsked();
    g.tapUi("Canvas/LevelCmpPanel/NextButton");
    EXPECT_EQ(g.interstitialsAsked() - ads, c.ad ? 1u : 0u) << c.before;
  }
}

TEST(NumberBallTest, BallsWanderButStayInTheirBox) {
  CountingGame g;
  g.open<BallGameController>("CountingGamePlay1");
  runSeconds(*g.e, 0.2);
  // Needs at least three balls on the first level. The pointer stays good for the whole run
  // because nothing is tapped.
  GameObject* b = balls(g)[2];
  Vec3 start = b->transform().position();
  float moved = 0;
  for (int f = 0; f < 600; ++f) {
    g.e->tick(kFrame);
    Vec3 p = b->transform().position();
    Ball* ball = b->get<Ball>();
    ASSERT_GE(p.x, ball->minX);
    ASSERT_LE(p.x, ball->maxX);
    ASSERT_GE(p.y, ball->minY);
    ASSERT_LE(p.y, ball->maxY);
    // Keeps the farthest distance from the start, not the path length, so a ball that wandered off
    // and came back still counts as having moved.
    moved = std::max(moved, std::abs(p.x - start.x) + std::abs(p.y - start.y));
  }
  EXPECT_GT(moved, 0.5f);
  // Balls that meet bounce apart: a finger lands on one ball.
  auto all = balls(g);
  // Starting j after i compares each pair once and no ball with itself.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      Vec3 a = all[i]->transform().position(), c = all[j]->transform().position();
      EXPECT_GT(std::hypot(a.x - c.x, a.y - c.y), 1.3f) << i << " " << j;
    }
}

TEST(LetterBallTest, FirstLetterIsAAndTheBallsShowIt) {
  CountingGame g;
  auto& game = g.open<AlphaBallGameController>("CountingGamePlay3");
  runSeconds(*g.e, 0.2);
  EXPECT_EQ(game.targetNumTxt->text, "A");
  EXPECT_TRUE(g.e->audioRecord().said().empty());  // shown, not spoken
  g.tapUi("Canvas/TargetCard");                     // unless the child asks
  EXPECT_TRUE(g.said("Find the letter A"));
  auto all = balls(g);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(game.noOfItems[0]));
  EXPECT_EQ(g.textOf(*all[0]), "A");
  std::string second = g.textOf(*all[1]);
  EXPECT_NE(second, "A");
  // The cast matters: isupper is undefined for a negative char.
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(second[0])));
  for (GameObject* b : all) {
    std::string t = g.textOf(*b);
    // Either case of the letter is a right answer, so "a" must carry the right tag as well as "A".
    EXPECT_EQ(t == "A" || t == "a", b->tag == "correctBalloon") << t;
  }
}

// Saved numbers run from 0 for A to 25 for Z, and finishing Z wraps to 0. Z pays 100 where the
// other letters tried pay a flat 10. The ad follows the new number: 0 and 3 divide by three, 1
// does not.
TEST(LetterBallTest, ZIsFollowedByA) {
  struct Case { int before; int after; int reward; bool ad; };
  for (Case c : {Case{25, 0, 100, true}, Case{2, 3, 10, true}, Case{0, 1, 10, false}}) {
    CountingGame g;
    g.prefs().setInt(keys::kAlphaBallLevelNo, c.before);
    auto& game = g.open<AlphaBallGameController>("CountingGamePlay3");
    runSeconds(*g.e, 0.2);
    for (GameObject* b : g.tagged("correctBalloon")) {
      g.tapWorld(*b);
      runSeconds(*g.e, 0.3);
    }
    // Long enough for the last ball's delayed step, the stars and the panel to run their course
    // before the button is tapped.
    runSeconds(*g.e, 3.5);
    EXPECT_EQ(g.prefs().getInt(keys::kAlphaBallLevelNo), c.after);
    EXPECT_EQ(g.prefs().getInt(keys::kCoins), c.reward);
    EXPECT_EQ(game.levelCmpPanel->child(0)->get<Text>()->text, "REWARD: " + std::to_string(c.reward) + " COINS");
    std::size_t ads = g.interstitialsAsked();
    g.tapUi("Canvas/LevelCmpPanel/NextButton");
    EXPECT_EQ(g.interstitialsAsked() - ads, c.ad ? 1u : 0u);
    runSeconds(*g.e, 0.3);
    auto* next = g.e->scene().findBehaviour<AlphaBallGameController>();
    ASSERT_NE(next, nullptr);
    // The new number picks the letter: 3 gives 'A' + 3, which is D.
    EXPECT_EQ(next->targetNumTxt->text, std::string(1, static_cast<char>('A' + c.after)));
  }
}

}  // namespace
}  // namespace kt

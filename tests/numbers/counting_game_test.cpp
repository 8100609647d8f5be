// The balloon counting game driven headless through its real scene.
#include <gtest/gtest.h>

#include "numbers/counting_game_controller.h"
#include "numbers/counting_ui_controller.h"
#include "platform/world/tween_animation.h"
#include "tests/numbers/counting_fixture.h"

namespace kt {
namespace {

using test::CountingGame;
using test::kFrame;
using test::runSeconds;

// Every test gets its own game on a fresh data directory. `ui` and `game` stay null until open()
// fills them, so preferences the scene reads at its start are set first, then open() is called,
// then the controllers are used. Both point into the loaded scene, so after a reload they have to
// be looked up again.
struct CountingTest : ::testing::Test {
  CountingGame g;
  CountingUIController* ui = nullptr;
  CountingGameController* game = nullptr;
  // A failed ASSERT returns from this helper and marks the test failed, but does not stop the test
  // body that called it.
  void open() {
    ui = &g.open<CountingUIController>("CountingGamePlay");
    game = g.e->scene().findBehaviour<CountingGameController>();
    ASSERT_NE(game, nullptr);
  }
  Vec3 basket() { return g.e->find("Collector")->transform().position(); }
  Slider& slider() { return *ui->slider.get(); }
  // Game time passes in here: up to 30 s of waiting for the balloon, then 22 frames for the drag
  // (one down, 20 moves, one up). It returns nothing because ASSERT needs a void function.
  void collect(const char* tag) {
    GameObject* b = g.waitForBalloon(tag);
    ASSERT_NE(b, nullptr) << tag;
    g.dragTo(*b, basket());
  }
};

TEST_F(CountingTest, FirstRunAsksForTwoAndSendsRightAndWrongBalloons) {
  open();
  EXPECT_EQ(ui->targetNumTxt->text, "2");
  EXPECT_EQ(ui->levelTxt->text, "LEVEL 1");
  EXPECT_TRUE(g.said("Find balloons having result of 2"));
  EXPECT_FALSE(ui->levelCmpPanel->activeSelf());
  int right = 0, wrong = 0;
  // Twice a balloon's 20 s life, so the count below is of a steady flow: one balloon each 2 s and
  // 20 s on screen make about ten, with one more or less at the edges.
  runSeconds(*g.e, 41);
  for (GameObject* b : g.tagged("correctBalloon")) {
    EXPECT_EQ(test::evaluate(g.textOf(*b)), 2) << g.textOf(*b);
    ++right;
  }
  for (GameObject* b : g.tagged("wrongBalloon")) {
    int v = test::evaluate(g.textOf(*b));
    EXPECT_NE(v, 2) << g.textOf(*b);
    EXPECT_GE(v, 0);
    ++wrong;
  }
  // 20 balloons in 40 s, removed 20 s after they came: about ten on screen.
  EXPECT_GE(right + wrong, 9);
  EXPECT_LE(right + wrong, 11);
  EXPECT_GT(right, 0);
  EXPECT_GT(wrong, 0);
}

TEST_F(CountingTest, TemplatesAlternateAndTheFirstIsNeverTheZeroth) {
  open();
  std::vector<int> order;
  GameObject* last = nullptr;
  // 21 s hold eleven balloons: one in the opening second and one every 2 s after it, the last
  // shortly after 20 s. `last` is compared and never dereferenced, so it does no harm once its
  // balloon is gone.
  for (int f = 0; f < 60 * 21; ++f) {
    g.e->tick(kFrame);
    if (game->balloon.get() && game->balloon.get() != last) {
      last = game->balloon.get();
      order.push_back(game->lastRandmNum);
    }
  }
  ASSERT_EQ(order.size(), 11u);
  EXPECT_NE(order[0], 0);
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]);
}

TEST_F(CountingTest, RightBalloonFillsAStepWrongOneTakesItBack) {
  open();
  collect("correctBalloon");
  EXPECT_EQ(slider().value, 0);  // 2 s later
  // Just past the 2 s between the basket and the step on the slider; the chime follows within
  // another 1.6 s.
  runSeconds(*g.e, 2.1);
  EXPECT_EQ(slider().value, 1);
  EXPECT_GE(g.count("success"), 1u);
  runSeconds(*g.e, 1.6);
  EXPECT_GE(g.count("chime"), 1u);
  collect("wrongBalloon");
  g.e->tick(kFrame);
  EXPECT_EQ(slider().value, 0);
  EXPECT_GE(g.count("wrong"), 1u);
  EXPECT_TRUE(g.e->find("Main Camera")->get<TweenAnimation>()->isPlaying());
  EXPECT_EQ(g.e->scene().findAll("Canvas/SliderBack/Slider/Stars").size(), 1u);
  // Gives the Stars effect time to disappear. With a baseline of zero, an effect spawned by the
  // next wrong balloon could not be mistaken for the old one.
  runSeconds(*g.e, 1.6);
  // At 0 a wrong balloon changes nothing and spawns no effect.
  std::size_t before = g.e->scene().findAll("Canvas/SliderBack/Slider/Stars").size();
  EXPECT_EQ(before, 0u);
  collect("wrongBalloon");
  g.e->tick(kFrame);
  EXPECT_EQ(slider().value, 0);
  EXPECT_EQ(g.e->scene().findAll("Canvas/SliderBack/Slider/Stars").size(), before);
}

TEST_F(CountingTest, LevelCompletesWhenTheSliderFills) {
  g.prefs().setInt(keys::kCoins, 5);
  open();
  // One step short of full, so a single right balloon ends the level.
  slider().setValue(slider().maxValue - 1);
  collect("correctBalloon");
  runSeconds(*g.e, 2.2);
  EXPECT_EQ(g.prefs().getInt(keys::kLevel), 1);
  EXPECT_EQ(g.prefs().getInt(keys::kCoins), 5 + ui->coinsByLvlCmp);
  ASSERT_TRUE(ui->levelCmpPanel->activeSelf());
  EXPECT_EQ(ui->levelCmpPanel->child(0)->get<Text>()->text, "REWARD: " + std::to_string(ui->coinsByLvlCmp) + " COINS");
  EXPECT_FALSE(ui->helicopter);
  EXPECT_TRUE(g.tagged("correctBalloon").empty());
  EXPECT_TRUE(g.tagged("wrongBalloon").empty());
  EXPECT_FALSE(ui->homeBtn->activeSelf());
  EXPECT_FALSE(ui->soundBtn->activeSelf());
  EXPECT_FALSE(slider().gameObject().activeInHierarchy());
  EXPECT_EQ(ui->levelTxt->text, "");
  EXPECT_EQ(slider().value, 0);
  EXPECT_GE(g.count("complete"), 1u);
  EXPECT_FALSE(g.e->find("BgSound")->get<AudioSource>()->isPlaying());
  // Spawning stopped.
  runSeconds(*g.e, 5);
  EXPECT_TRUE(g.tagged("correctBalloon").empty() && g.tagged("wrongBalloon").empty());
  // Next (once the panel has grown in) reloads with the next target.
  runSeconds(*g.e, 0.6);
  g.tapUi("Canvas/LevelCmpPanel/NextButton");
  runSeconds(*g.e, 0.2);
  // The reload built a new controller, and `ui` still points into the scene that was left, so the
  // new one is looked up.
  auto* again = g.e->scene().findBehaviour<CountingUIController>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->targetNumTxt->text, "3");
  EXPECT_EQ(again->levelTxt->text, "LEVEL 2");
  // The flag is static and outlives the scene; left true, it would carry the finished state into
  // the new level.
  EXPECT_FALSE(CountingUIController::isLevelComplete);
}

// Two right balloons within 0.1 s while one step short: one completion, one payment.
TEST_F(CountingTest, TwoLastBalloonsCompleteTheLevelOnce) {
  open();
  slider().setValue(slider().maxValue - 1);
  ui->AddSliderValue();
  runSeconds(*g.e, 0.05);
  // The first call's step is still waiting out its delay, so the slider stands at maxValue - 1 for
  // both calls. If each finished the level, kLevel would be 2 and the coins doubled.
  ui->AddSliderValue();
  runSeconds(*g.e, 4);
  EXPECT_EQ(g.prefs().getInt(keys::kLevel), 1);
  EXPECT_EQ(g.prefs().getInt(keys::kCoins), ui->coinsByLvlCmp);
}

TEST_F(CountingTest, RightBalloonWithAFullSliderSchedulesNothing) {
  open();
  slider().setValue(slider().maxValue);
  collect("correctBalloon");
  runSeconds(*g.e, 3);
  EXPECT_EQ(g.prefs().getInt(keys::kLevel), 0);
  EXPECT_FALSE(ui->levelCmpPanel->activeSelf());
}

// One engine at a time: the ad service is the live engine's.
TEST(CountingRewardsTest, RewardsAndInterstitialsFollowTheLevel) {
  // `before` is the stored level, and the new level is one higher. The reward is 10 coins times
  // the new level up to 80 at level 8, then a flat 100: before = 8 pays 100, not 90. An ad is due
  // when the new level divides by three, so 2, 5, 8 and 20 ask (3, 6, 9, 21) while 21 does not
  // (22).
  struct Case { int before; int reward; bool ad; };
  for (Case c : {Case{0, 10, false}, Case{1, 20, false}, Case{2, 30, true}, Case{4, 50, false},
                 Case{5, 60, true}, Case{7, 80, false}, Case{8, 100, true}, Case{20, 100, true}, Case{21, 100, false}}) {
    CountingGame fresh;
    fresh.prefs().setInt(keys::kLevel, c.before);
    auto& screen = fresh.open<CountingUIController>("CountingGamePlay");
    screen.LevelCompleted();
    fresh.e->tick(kFrame);
    EXPECT_EQ(fresh.prefs().getInt(keys::kLevel), c.before + 1);
    EXPECT_EQ(fresh.prefs().getInt(keys::kCoins), c.reward) << c.before;
    EXPECT_EQ(screen.levelCmpPanel->child(0)->get<Text>()->text, "REWARD: " + std::to_string(c.reward) + " COINS");
    runSeconds(*fresh.e, 0.6);
    // Counted after the completion, so the difference below belongs to the Next button alone.
    std::size_t ads = fresh.interstitialsAsked();
    fresh.tapUi("Canvas/LevelCmpPanel/NextButton");
    EXPECT_EQ(fresh.interstitialsAsked() - ads, c.ad ? 1u : 0u) << c.before;
  }
}

TEST_F(CountingTest, HomeAlwaysAsksForAnInterstitial) {
  open();
  std::size_t ads = g.interstitialsAsked();
  g.tapUi("Canvas/HomeButton");
  EXPECT_EQ(g.interstitialsAsked() - ads, 1u);
  // The tap merely raises a flag; the click is heard when the sound controller runs in the next
  // frame.
  g.e->tick(kFrame);
  EXPECT_GE(g.count("click"), 1u);
}

// The sound player sets the volume as the switch says, whatever order the behaviours start in.
TEST_F(CountingTest, MutedGameStartsSilentAndTheButtonSurvivesAReload) {
  // The stored value is a mute switch: 1 means silent and 0 audible. isSoundOn carries the same
  // number, so it is 1 while the game is muted.
  g.prefs().setInt(keys::kSound, 1);
  open();
  runSeconds(*g.e, 1);
  EXPECT_EQ(g.e->audio().globalVolume(), 0.f);
  EXPECT_TRUE(g.e->masterMute());
  EXPECT_EQ(ui->isSoundOn, 1);
  EXPECT_EQ(ui->soundBtn->find("Picture")->get<Image>()->sprite, ui->soundSprites[1]);
  for (const auto& p : g.e->audioRecord().played()) EXPECT_FALSE(p.audible()) << p.clip;
  g.tapUi("Canvas/SoundButton");
  EXPECT_EQ(g.prefs().getInt(keys::kSound), 0);
  EXPECT_EQ(g.e->audio().globalVolume(), 1.f);
  EXPECT_FALSE(g.e->masterMute());
  g.tapUi("Canvas/SoundButton");
  EXPECT_EQ(g.prefs().getInt(keys::kSound), 1);
  ui = &g.open<CountingUIController>("CountingGamePlay");
  runSeconds(*g.e, 0.5);
  EXPECT_EQ(ui->isSoundOn, 1);
  EXPECT_EQ(g.e->audio().globalVolume(), 0.f);
}

TEST_F(CountingTest, SoundRequestsAreServedOnceOnTheNextFrame) {
  open();
  std::size_t clicks = g.count("click");
  CountingSoundController::isButtonClicked = true;
  // The request is a bool and not a counter, so raising it twice within a frame still gives one
  // click.
  CountingSoundController::isButtonClicked = true;
  EXPECT_EQ(g.count("click"), clicks);
  g.e->tick(kFrame);
  EXPECT_EQ(g.count("click"), clicks + 1);
  g.e->tick(kFrame);
  EXPECT_EQ(g.count("click"), clicks + 1);
  // Left raised when the scene changes: a request of one screen is not served in the next.
  CountingSoundController::isButtonClicked = true;
  g.e->loadSceneNow("CountingGamePlay1");
  g.e->tick(kFrame);
  EXPECT_EQ(g.count("click"), clicks + 1);
  EXPECT_FALSE(CountingSoundController::isButtonClicked);
}

TEST_F(CountingTest, EveryThirdRightAnswerIsPraisedAloud) {
  open();
  std::size_t spoken = g.e->audioRecord().said().size();
  // Each request needs its own frame, since two raised in the same frame would merge into one.
  for (int k = 0; k < 3; ++k) {
    CountingSoundController::isPerfectPop = true;
    g.e->tick(kFrame);
  }
  // Of three right answers the first two play the clip and the third is spoken instead, hence two
  // clips and one phrase.
  EXPECT_EQ(g.count("success"), 2u);
  EXPECT_EQ(g.e->audioRecord().said().size(), spoken + 1);
}

TEST_F(CountingTest, TouchingABalloonReadsItsSumAndPoppingABalloonImagePops) {
  open();
  GameObject* b = g.waitForBalloon("correctBalloon");
  ASSERT_NE(b, nullptr);
  std::string shown = g.textOf(*b);
  g.tapWorld(*b);
  EXPECT_TRUE(g.said(spokenAnswer(shown))) << shown;
  EXPECT_EQ(spokenAnswer("3x2"), "3 times 2");
  EXPECT_EQ(spokenAnswer("9-3"), "9 minus 3");
  g.tapUi("Canvas/BalloonImage3");
  g.e->tick(kFrame);
  EXPECT_FALSE(ui->balloonImages[3]);
  EXPECT_EQ(g.count("pop"), 1u);
  EXPECT_TRUE(ui->balloonImages[4]);
  // The target card says the prompt again.
  std::size_t spoken = g.e->audioRecord().said().size();
  g.tapUi("Canvas/TargetCard");
  ASSERT_EQ(g.e->audioRecord().said().size(), spoken + 1);
  EXPECT_EQ(g.e->audioRecord().said().back(), "Find balloons having result of 2");
}

TEST_F(CountingTest, BalloonsGoAfterTwentySeconds) {
  open();
  runSeconds(*g.e, 0.6);
  // A copy, because game->balloon moves on to each newer balloon. The handle turns false when its
  // object is destroyed, which a raw pointer could not show.
  Handle<GameObject> first = game->balloon;
  ASSERT_TRUE(first);
  // The two checks bracket the life of 20 s: at about 20.1 s the first balloon is still there, at
  // about 20.7 s it is gone.
  runSeconds(*g.e, 19.5);
  EXPECT_TRUE(first);
  runSeconds(*g.e, 0.6);
  EXPECT_FALSE(first);
}

}  // namespace
}  // namespace kt

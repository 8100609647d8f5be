// Picture matching driven through its real scene and the real pointer path.
#include <gtest/gtest.h>

#include <set>

#include "letters/matching_game_controller.h"
#include "letters/matching_scene.h"
#include "letters/matching_sprite.h"
#include "letters/matching_ui_controller.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "tests/letters/words_fixture.h"

namespace kt {
namespace {

// Plays picture matching by dragging the controller's current target picture onto its target
// place. open() stores the level in the preferences before it opens the scene, because the level
// is read from there. dropRight() makes one drag, and playLevel() repeats it with a pause in which
// the next pair arrives. The target place becomes null once a picture is placed, so the helpers
// look up the controller and its targets afresh on each call.
struct Matching : ::testing::Test {
  test::WordGames g;
  void open(int level) {
    g.e->prefs().setInt(keys::kLevel, level);
    g.open(scenes::kPictureMatching);
  }
  GameController& game() { return *g.e->scene().findBehaviour<GameController>(); }
  GameObject* picture() { return game().targetSprite.get(); }
  GameObject* place() { return game().targetPlace.get(); }
  void dropRight(Vec3 offset = {}) {
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(picture() && place());
    g.drag(g.at(*picture()), g.at(*place()) + offset);
    test::runFrames(*g.e, 2);
  }
  void playLevel() {
    // Read once before the loop, so a change of the count when the level ends cannot alter the
    // number of drops.
    int n = game().itemsInALevel;
    for (int i = 0; i < n; ++i) {
      dropRight();
      // Just longer than the 1.5 s after which the next picture comes; with a shorter wait the
      // next drop would find no target.
      test::runSeconds(*g.e, 1.6);
    }
  }
  std::string levelText() { return g.e->find("Canvas/LevelText")->get<Text>()->text; }
};

TEST_F(Matching, FirstLevelPlaysThroughAndPaysOnce) {
  g.e->prefs().setInt(keys::kCoins, 0);
  open(0);
  EXPECT_EQ(levelText(), "LEVEL 0");
  EXPECT_EQ(game().itemsInALevel, game().totalItemsNumber[0]);
  EXPECT_EQ(game().placesParent->childCount(), static_cast<std::size_t>(game().itemsInALevel));
  // Cuts the name at its first bracket, so "Ball(Clone)" would give "Ball". Without a bracket
  // find() returns npos and the whole name is kept.
  std::string first = picture()->name.substr(0, picture()->name.find('('));
  EXPECT_TRUE(g.said(first)) << "the picture's name is said as it comes";
  playLevel();
  EXPECT_EQ(g.e->prefs().getInt(keys::kLevel), 1);
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 10);
  EXPECT_EQ(levelText(), "LEVEL 1");
  EXPECT_TRUE(g.e->find("Canvas/LevelCmpPanel")->activeInHierarchy());
  test::runSeconds(*g.e, 2);
  EXPECT_EQ(g.played("complete"), 1u) << "the completion sound once, not every frame";
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 10);
}

TEST_F(Matching, LevelSizesGrowThenComeFromTheLaterEntries) {
  for (int level : {0, 1, 2, 3}) {
    open(level);
    EXPECT_EQ(game().itemsInALevel, game().totalItemsNumber[static_cast<std::size_t>(level)]);
  }
  ASSERT_GE(game().totalItemsNumber.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_GT(game().totalItemsNumber[i], game().totalItemsNumber[i - 1]);
  std::set<int> sizes;
  for (int k = 0; k < 30; ++k) {
    // Level 7 may get a different size on each opening. Thirty openings must show at least two
    // sizes, none below entry 3.
    open(7);
    sizes.insert(game().itemsInALevel);
  }
  for (int s : sizes) EXPECT_GE(s, game().totalItemsNumber[3]);
  EXPECT_GT(sizes.size(), 1u);
}

TEST_F(Matching, DropWindowIsHalfAUnitOnEachAxis) {
  struct Case { Vec3 offset; bool right; };
  // The first drop is about 0.57 away in a straight line and still counts, since each axis is
  // measured by itself: the window is a square, not a circle.
  for (Case c : {Case{{0.4f, -0.4f, 0}, true}, Case{{0, -0.6f, 0}, false}, Case{{0.6f, 0, 0}, false}}) {
    open(0);
    Vec3 start = g.at(*picture());
    dropRight(c.offset);
    EXPECT_EQ(place() == nullptr, c.right);
    if (!c.right) {
      EXPECT_NEAR(g.at(*picture()).x, start.x, 1e-4f);
      EXPECT_NEAR(g.at(*picture()).y, start.y, 1e-4f);
    }
  }
}

TEST_F(Matching, APlacedPictureTakesNoTouchesUntilTheNextComes) {
  open(0);
  dropRight();
  GameObject* placed = game().doneSprite.get();
  ASSERT_NE(placed, nullptr);
  Vec3 at = g.at(*placed);
  // Taps and a drag on the placed picture while the next one is not there yet.
  g.tapWorld(at);
  g.drag(at, at + Vec3{2, 2, 0});
  test::runFrames(*g.e, 2);
  // The counter must not move for touches on the placed picture, or the level would end before its
  // pictures are all matched.
  EXPECT_EQ(game().t, 0);
  test::runSeconds(*g.e, 1.6);
  EXPECT_EQ(game().t, 1) << "the next picture comes once, after 1.5 s";
  EXPECT_EQ(g.e->prefs().getInt(keys::kLevel), 0);
  EXPECT_NE(picture(), nullptr);
  EXPECT_NE(place(), nullptr);
}

TEST_F(Matching, PickUpSoundOncePerPress) {
  open(0);
  Vec3 p = g.at(*picture());
  g.e->input().pointerDown(g.screenOf(p));
  test::runFrames(*g.e, 20);
  g.e->input().pointerUp(g.screenOf(p));
  test::runFrames(*g.e, 20);
  EXPECT_EQ(g.played("pop"), 1u);
  // The flag is static, so if the release left it set it would carry over into the next scene.
  EXPECT_FALSE(matching::Sprite::isMouseDown);
}

TEST_F(Matching, RewardsAndInterstitialsByLevel) {
  struct Case { int level; int reward; bool ad; };
  // The rewards fit ten coins times the level counted from one, capped at 100: level 2 gives 30,
  // level 9 gives 100 and level 13 still 100. The interstitials fall where that count divides by
  // three, at 3 and 15 but not at 10, 11 or 14.
  for (Case c : {Case{2, 30, true}, Case{9, 100, false}, Case{10, 100, false}, Case{13, 100, false}, Case{14, 100, true}}) {
    SCOPED_TRACE(c.level);
    g.e->prefs().setInt(keys::kCoins, 0);
    open(c.level);
    playLevel();
    EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), c.reward);
    // Taken after the level is played, so the difference counts only what Next() asks for.
    std::size_t before = g.interstitialsAsked();
    g.e->scene().findBehaviour<UIController>()->Next();
    EXPECT_EQ(g.interstitialsAsked() - before, c.ad ? 1u : 0u);
    test::runSeconds(*g.e, 2.2);
  }
}

TEST_F(Matching, ALevelLargerThanThePicturesIsCutToThemAndLogged) {
  g.e->registerScene("BigMatching", [](Scene& s) {
    buildMatchingScene(s);
    // A single entry of 40 makes level 0 ask for more pictures than there are positions.
    s.findBehaviour<GameController>()->totalItemsNumber = {40};
  });
  g.e->prefs().setInt(keys::kLevel, 0);
  g.open("BigMatching");
  EXPECT_TRUE(g.logged("outlines and positions"));
  EXPECT_EQ(game().itemsInALevel, static_cast<int>(game().placepositions.size()));
  playLevel();
  // The shortened level can still be finished: completion follows the reduced count, not the 40
  // asked for.
  EXPECT_EQ(g.e->prefs().getInt(keys::kLevel), 1);
}

}  // namespace
}  // namespace kt

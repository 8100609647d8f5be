// The spelling game driven through its real scene and the real pointer path.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "letters/matching_sound_controller.h"
#include "letters/spelling_alphabet.h"
#include "letters/spelling_game_controller.h"
#include "letters/spelling_scene.h"
#include "letters/spelling_ui_controller.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "tests/letters/words_fixture.h"

namespace kt {
namespace {

// Plays the spelling game by dragging letter tiles onto their places. open() stores the word's
// number in the preferences before the scene opens, since the scene picks its word from there.
// Tile k and place k are the children at the same index and belong to letter k of the word.
// Letters have to be placed from the first to the last, because a later tile cannot be picked up
// before its turn; spellAll() keeps to that order.
struct Spelling : ::testing::Test {
  test::WordGames g;
  void open(int word) {
    g.e->prefs().setInt(keys::kNumber, word);
    g.open(scenes::kSpelling);
  }
  SpellGameController& game() { return *g.e->scene().findBehaviour<SpellGameController>(); }
  GameObject& tile(std::size_t k) { return *game().alphaParent->child(k); }
  GameObject& place(std::size_t k) { return *game().placesParent->child(k); }
  void placeLetter(std::size_t k, Vec3 offset = {}) {
    g.drag(g.at(tile(k)), g.at(place(k)) + offset);
    test::runFrames(*g.e, 2);
  }
  void spellAll() {
    for (std::size_t k = 0; k < game().placesParent->childCount(); ++k) placeLetter(k);
  }
  bool locked(std::size_t k) { return tile(k).get<Alphabet>()->isLocked; }
};

TEST_F(Spelling, EveryWordHasATileAndATaggedPlaceForEachLetter) {
  // Listed by the number stored in the preferences: 0 is Apple and 25 is Zebra.
  const char* words[] = {"Apple", "Ball", "Cat", "Dog", "Egg", "Fish", "Grapes", "Hat", "Island",
                         "Juice", "Kite", "Lion", "Moon", "Nest", "Owl", "Pig", "Queen", "Rabbit",
                         "Sun", "Tree", "Umbrella", "Van", "Whale", "Xylophone", "Yarn", "Zebra"};
  for (int w = 0; w < 26; ++w) {
    open(w);
    SCOPED_TRACE(words[w]);
    std::string word = words[w];
    EXPECT_EQ(game().spelllings, word);
    EXPECT_EQ(SpellGameController::spellcount, static_cast<int>(word.size()));
    ASSERT_EQ(game().alphaParent->childCount(), word.size());
    ASSERT_EQ(game().placesParent->childCount(), word.size());
    for (std::size_t k = 0; k < word.size(); ++k) {
      // Compared without regard to case, as only the first letter of the word is a capital. The
      // tile and its place must agree in case as well.
      EXPECT_EQ(std::toupper(tile(k).name[0]), std::toupper(word[k]));
      EXPECT_EQ(place(k).name[0], tile(k).name[0]);
      // Tags count from 1 while children count from 0, so place(0) is tagged "1".
      EXPECT_EQ(place(k).tag, std::to_string(k + 1));
    }
    // A set drops duplicates, so its size equals the word's length only if no two tiles share a
    // spot.
    std::set<int> spots(game().numberList.begin(), game().numberList.end());
    EXPECT_EQ(spots.size(), word.size()) << "each tile on a scatter spot of its own";
    test::runSeconds(*g.e, 0.6);
    EXPECT_TRUE(g.said(word.substr(0, 1) + " for " + word));
  }
}

TEST_F(Spelling, RepeatedLetterSnapsOnlyOnThePlaceOfItsPosition) {
  open(0);  // Apple: two P tiles and two P places
  placeLetter(0);
  ASSERT_TRUE(locked(0));
  // The count names the position due next: after one letter it is 2, which is also the tag of
  // place(1).
  EXPECT_EQ(SpellGameController::isMatchCount, 2);
  // The P of position 2 dropped on the P place of position 3 goes back.
  Vec3 start = g.at(tile(1));
  g.drag(start, g.at(place(2)));
  test::runFrames(*g.e, 2);
  EXPECT_FALSE(locked(1));
  EXPECT_NEAR(g.at(tile(1)).x, start.x, 1e-4f);
  EXPECT_GE(g.played("wrong"), 1u);
  // The second P tile cannot be picked yet: its hit shape is off.
  Vec3 second = g.at(tile(2));
  g.drag(second, g.at(place(1)));
  EXPECT_NEAR(g.at(tile(2)).x, second.x, 1e-4f);
  // Neither failed drag may use up the turn, so the tile of position 2 still fits its own place.
  placeLetter(1);
  EXPECT_TRUE(locked(1));
  EXPECT_FALSE(place(1).activeSelf()) << "the filled place is hidden";
  test::runFrames(*g.e, 2);
  EXPECT_TRUE(g.said("P"));
  placeLetter(2);
  EXPECT_TRUE(locked(2));
}

TEST_F(Spelling, SnapsWithinOneUnitOnEachAxis) {
  struct Case { Vec3 offset; bool snaps; };
  // The first two drops are about 1.20 and 1.31 away in a straight line, yet they snap because
  // neither axis exceeds 1. The others miss on one axis alone.
  for (Case c : {Case{{0.8f, -0.9f, 0}, true}, Case{{-0.9f, 0.95f, 0}, true}, Case{{0, -1.15f, 0}, false},
                 Case{{1.1f, 0, 0}, false}, Case{{0, -3, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    // Opened again for each case, so that a letter locked by the case before does not count.
    open(2);  // Cat
    Vec3 start = g.at(tile(0));
    placeLetter(0, c.offset);
    EXPECT_EQ(locked(0), c.snaps);
    if (c.snaps) {
      // A tile that snaps takes the exact position of its place, not the point where it was
      // dropped.
      EXPECT_NEAR(g.at(tile(0)).x, g.at(place(0)).x, 1e-4f);
      EXPECT_NEAR(g.at(tile(0)).y, g.at(place(0)).y, 1e-4f);
    } else {
      EXPECT_NEAR(g.at(tile(0)).x, start.x, 1e-4f);
      EXPECT_NEAR(g.at(tile(0)).y, start.y, 1e-4f);
    }
  }
}

TEST_F(Spelling, CompletedWordPaysAfterTheDelayAndTheLastWordPaysMore) {
  struct Case { int word; int reward; };
  // Word 25 is the last one. Starting from 5 coins shows that the reward is added rather than
  // stored: the totals are 15 and 55.
  for (Case c : {Case{3, 10}, Case{25, 50}}) {
    g.e->prefs().setInt(keys::kCoins, 5);
    // The engine is shared by both cases, so sounds are counted as a difference from here.
    std::size_t completions = g.played("complete");
    open(c.word);
    spellAll();
    GameObject* panel = g.e->find("Canvas/LevelCmpPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeInHierarchy());
    test::runSeconds(*g.e, 1.4);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 5 + c.reward);
    EXPECT_EQ(g.played("complete") - completions, 1u);
    EXPECT_TRUE(g.said(game().spelllings)) << "the word is said again when it is complete";
    test::runSeconds(*g.e, 1);
    EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 5 + c.reward) << "paid once";
  }
}

TEST_F(Spelling, NextAdvancesAndWrapsWithAnInterstitialEveryThirdWord) {
  struct Case { int from; int to; bool ad; };
  // The interstitial follows the word's number counted from one: words 2 and 23 count as 3 and 24
  // and divide by three, while 1 and 25 count as 2 and 26 and do not. Word 25 leads back to 0.
  for (Case c : {Case{1, 2, false}, Case{2, 3, true}, Case{23, 24, true}, Case{25, 0, false}}) {
    SCOPED_TRACE(c.from);
    open(c.from);
    std::size_t before = g.interstitialsAsked();
    // Unlike the word's number this counter does not wrap: it grows by one even when the words
    // start again at 0.
    int finished = g.e->prefs().getInt(keys::kLevelNumber);
    game().scene().findBehaviour<SpellUIController>()->Next();
    test::runSeconds(*g.e, 2.2);
    EXPECT_EQ(g.e->prefs().getInt(keys::kNumber), c.to);
    EXPECT_EQ(g.e->prefs().getInt(keys::kLevelNumber), finished + 1);
    EXPECT_EQ(g.interstitialsAsked() - before, c.ad ? 1u : 0u);
    EXPECT_EQ(g.e->scene().name(), scenes::kSpelling);
  }
  std::size_t before = g.interstitialsAsked();
  g.tap("Canvas/HomeButton");
  EXPECT_EQ(g.interstitialsAsked() - before, 1u) << "Home always asks";
}

TEST_F(Spelling, PickUpSoundOncePerPressAndARestingFingerEndsIt) {
  open(2);
  Vec3 p = g.at(tile(0));
  g.e->input().pointerDown(g.screenOf(p));
  test::runFrames(*g.e, 30);  // held still
  EXPECT_EQ(g.played("pop"), 1u);
  g.e->input().pointerUp(g.screenOf(p));
  test::runFrames(*g.e, 30);
  EXPECT_FALSE(Alphabet::isMouseDown);
  EXPECT_EQ(g.played("pop"), 1u);
  // The release lies at the tile's own starting point, which is outside the window of its place.
  EXPECT_GE(g.played("wrong"), 1u) << "a tap without a move is a drop where it lies: back it goes";
}

TEST_F(Spelling, TooFewScatterSpotsIsLoggedAndTheScreenStillWorks) {
  g.e->registerScene("ShortSpelling", [](Scene& s) {
    buildSpellingScene(s);
    // Two spots for the five letters of Apple: two tiles appear, and the first can still be
    // placed.
    s.findBehaviour<SpellGameController>()->alphabetPositions.resize(2);
  });
  g.e->prefs().setInt(keys::kNumber, 0);
  g.open("ShortSpelling");
  EXPECT_TRUE(g.logged("scatter spots"));
  EXPECT_EQ(game().alphaParent->childCount(), 2u);
  placeLetter(0);
  EXPECT_TRUE(locked(0));
  EXPECT_TRUE(g.e->find("Canvas/HomeButton")->activeInHierarchy());
}

}  // namespace
}  // namespace kt

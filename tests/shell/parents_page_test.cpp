// The parents' page: behind the gate, its figures from the activity file, the grown-ups'
// switches, a reset asked twice; a damaged activity file costs nothing else.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/ad_manager.h"
#include "platform/core/ui.h"
#include "shell/parental_gate.h"
#include "shell/parents_page.h"
#include "tests/shell/parents_fixture.h"

namespace kt {
namespace {

using test::ParentsGame;

// Gives a readable text instead of failing when something is absent, so the comparison that
// follows prints what was missing. A button's path yields its label.
std::string textOf(Engine& e, const std::string& path) {
  GameObject* o = e.find(path);
  if (!o) return "(no " + path + ")";
  auto* t = o->getInChildren<Text>(true);
  return t ? t->text : "(no text)";
}

// Reads the expected answer from the gate and types it as a child's parent would, one key per
// digit from the left: 42 becomes Key(4), Key(2), then OK. The gate must already be open.
void answerGate(Engine& e) {
  auto* g = e.find("Canvas/ParentalGate")->get<ParentalGate>();
  ASSERT_TRUE(g->isOpen());
  for (char c : std::to_string(g->answer)) g->Key(c - '0');
  g->OK();
}

TEST(ParentsPage, OpensFromTheMenuCornerOnlyThroughTheGate) {
  ParentsGame g;
  g.start();
  g.play(1);
  g.tap("Canvas/ParentsButton");
  // Three seconds is also the time given to the real scene changes below, so still being in the
  // menu means that the gate holds the change back, not that it is under way.
  g.play(3);
  EXPECT_EQ(g.scene(), "MainMenu") << "the gate is asked first";
  answerGate(*g.e);
  g.play(3);
  EXPECT_EQ(g.scene(), "ParentsPage");
  g.tap("Canvas/BackButton");
  g.play(3);
  EXPECT_EQ(g.scene(), "MainMenu");
}

TEST(ParentsPage, ShowsTheActivityFileAndTheLastTwoWeeks) {
  ParentsGame g;
  g.start();
  PlayWatch& w = g.watch();
  // Four records but three different letters, hence 3 of 26: tracing a letter again does not count
  // twice.
  for (int letter : {0, 2, 2, 25}) w.record("letter", "", letter);
  for (int i = 0; i < 3; ++i) w.record("word", "", i);
  // The same Easy jigsaw finished twice counts as one, so the page shows Easy 1 and Medium 1.
  w.record("jigsaw", "Easy", 1);
  w.record("jigsaw", "Easy", 1);
  w.record("jigsaw", "Medium", 4);
  // The last value tells a win, 1, from a loss, 0, which makes 2 played and 1 won. For coins the
  // sign decides: 50 is earned and -20 is spent.
  w.record("race", "KartDrive", 1);
  w.record("race", "KartDrive", 0);
  w.record("coins", "", 50);
  w.record("coins", "", -20);
  // With 3 here, letter 1 is drawn as unlocked and letter 4 as locked, which the colour checks at
  // the end depend on.
  g.e->prefs().setInt(keys::kUnlockLevels, 3);
  g.e->prefs().setInt(keys::kLevel, 4);
  g.play(30 * 60);
  // The clock starts at nine in the morning and moves by whole days, so neither stretch of play
  // crosses midnight: 30 minutes fall on the first day, none on the second and 10 on the third.
  g.clock->advance(2 * 86400);  // two days on, ten minutes
  g.play(10 * 60);
  g.e->loadSceneNow("ParentsPage");
  g.play(0.5);
  const std::string card = "Canvas/ProgressCard/";
  EXPECT_EQ(textOf(*g.e, card + "LettersTitle"), "Letters traced: 3 of 26");
  EXPECT_EQ(textOf(*g.e, card + "WordsTxt"), "Spelling: 3 words");
  EXPECT_EQ(textOf(*g.e, card + "LevelsTxt"), "Matching and balloons: level 4");
  EXPECT_EQ(textOf(*g.e, card + "JigsawTxt"), "Jigsaws:  Easy 1  Medium 1  Hard 0");
  EXPECT_EQ(textOf(*g.e, card + "OutdoorTxt"), "Outdoor: Kart race 2 played, 1 won");
  EXPECT_EQ(textOf(*g.e, card + "CoinsTxt"), "Coins: 50 earned, 20 spent");
  EXPECT_EQ(textOf(*g.e, "Canvas/TimeCard/TodayTxt"), "Today 10 min");
  auto height = [&](int i) {
    return g.e->find("Canvas/TimeCard/Bar" + std::to_string(i))->get<RectTransform>()->sizeDelta.y;
  };
  const auto* page = dynamic_cast<ParentsPage*>(g.e->findByClass("ParentsPage"));
  // Bar 13 is today, so the first day is bar 11. Bars are scaled to the longest day: 30 minutes
  // give the full height, today's 10 give a third of it, and the day between stays almost flat.
  EXPECT_FLOAT_EQ(height(13 - 2), page->barHeight);  // the longest day fills the chart
  EXPECT_NEAR(height(13), page->barHeight / 3, 1);
  EXPECT_LT(height(12), 10);
  auto color = [&](int letter) {
    return g.e->find(card + "Letter" + std::to_string(letter))->get<Image>()->color;
  };
  // Letters 0 and 2 were traced, 1 is unlocked but untraced, and 4 is neither, so the three looks
  // are told apart by comparison without naming any colour.
  EXPECT_NE(color(0), color(1)) << "traced and unlocked differ";
  EXPECT_EQ(color(0), color(2));
  EXPECT_NE(color(1), color(4)) << "unlocked and locked differ";
}

TEST(ParentsPage, SwitchesKeepTheGrownUpsChoices) {
  ParentsGame g;
  g.start("ParentsPage");
  g.play(0.5);
  struct Row { const char* button; const char* key; int after; const char* label; };
  // Each row is one tap from a fresh start, where none of the keys has been set. Note that 1 under
  // the sound key means that sound is off.
  const Row rows[] = {{"Canvas/HandButton", keys::kLeftHanded, 1, "Controls: left hand"},
                      {"Canvas/TracingButton", keys::kCarefulTracing, 1, "Tracing: careful"},
                      {"Canvas/AdsButton", kNoAdsKey, 1, "Ads: off"},
                      {"Canvas/SoundButton", keys::kSound, 1, "Sound: off"},
                      {"Canvas/TimeButton", keys::kDailyMinutes, 15, "Play time: 15 min a day"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.button);
    g.tap(r.button);
    EXPECT_EQ(g.e->prefs().getInt(r.key), r.after);
    EXPECT_EQ(textOf(*g.e, r.button), r.label);
  }
  // The stored choice alone is not enough: the engine that is running must be muted at once.
  EXPECT_TRUE(g.e->masterMute());
  // The first tap, in the rows above, gave 15. These six go through the rest of the cycle, with 0
  // after 60, and end at 15 again.
  for (int minutes : {20, 30, 45, 60, 0, 15}) {
    g.tap("Canvas/TimeButton");
    EXPECT_EQ(g.e->prefs().getInt(keys::kDailyMinutes), minutes);
  }
}

TEST(ParentsPage, ResetAsksAgainAndForgetsOnlyTheProgress) {
  ParentsGame g;
  g.start("ParentsPage");
  g.e->prefs().setInt(keys::kCoins, 300);
  g.e->prefs().setInt(keys::kLevel, 6);
  g.e->prefs().setInt(keys::kDailyMinutes, 30);
  g.watch().record("letter", "", 3);
  // Puts a minute and a half on today's clock, so that the check after the reset has play time
  // that could be lost.
  g.play(90);
  g.tap("Canvas/ResetButton");
  EXPECT_TRUE(g.e->find("Canvas/ConfirmPanel")->activeInHierarchy());
  // Cancelling must close the panel and leave the coins alone; only the second round confirms.
  g.tap("Canvas/ConfirmPanel/Card/CancelResetButton");
  EXPECT_FALSE(g.e->find("Canvas/ConfirmPanel")->activeInHierarchy());
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 300);
  g.tap("Canvas/ResetButton");
  g.tap("Canvas/ConfirmPanel/Card/ConfirmResetButton");
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 0);
  EXPECT_EQ(g.e->prefs().getInt(keys::kLevel), 0);
  EXPECT_EQ(g.e->prefs().getInt(keys::kDailyMinutes), 30) << "the grown-ups' choices stay";
  EXPECT_NEAR(g.watch().played(), 90, 1) << "a reset gives no play time back";
  EXPECT_EQ(textOf(*g.e, "Canvas/ProgressCard/LettersTitle"), "Letters traced: 0 of 26");
  // The coins fell from 300 to 0 in the preferences. The play afterwards gives the running game
  // time to notice the drop, which must not appear on the page as 300 spent.
  g.play(2);
  EXPECT_EQ(textOf(*g.e, "Canvas/ProgressCard/CoinsTxt"), "Coins: 0 earned, 0 spent") << "the reset is no spending";
}

// Whatever is in the way of the activity file is kept aside; the preferences and the save
// file are untouched, and play is recorded in a fresh file.
TEST(ActivityFile, ADamagedFileIsKeptAsideAndStartedAgain) {
  struct Case { const char* what; std::string bytes; };
  // Lengths are given explicitly because a string made from a literal alone would stop at the
  // first zero byte. The second case has the 16 bytes that open a SQLite file and 40 more, 56 in
  // all, which is less than the 100 bytes of a full SQLite header.
  const Case cases[] = {{"text", "not a database at all\n"},
                        {"cut short", std::string("SQLite format 3\0", 16) + std::string(40, 'x')},
                        {"zeros", std::string(4096, '\0')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParentsGame g;
    g.start();
    g.e->prefs().setInt(keys::kCoins, 120);
    g.play(20);
    // The engine is closed first, so that nothing has the file open or writes to it while its
    // content is replaced.
    g.e.reset();
    const std::filesystem::path file = g.dir / PlayWatch::kFileName;
    // SQLite may replay a write-ahead log it finds beside a database. Without the log, the next
    // start sees the damaged bytes and nothing else.
    std::filesystem::remove(g.dir / "activity.db-wal");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    g.start();
    EXPECT_TRUE(g.e->log().contains("is damaged")) << c.what;
    int aside = 0;
    for (const auto& f : std::filesystem::directory_iterator(g.dir))
      if (f.path().filename().string().starts_with("activity.db.corrupt-")) {
        ++aside;
        std::ifstream in(f.path(), std::ios::binary);
        // The file set aside must hold the damaged bytes unchanged, and the count below allows
        // exactly one such file for one start.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
      }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 120);
    EXPECT_TRUE(std::filesystem::exists(g.dir / "org.kidstown.game.txt"));
    g.watch().record("word", "", 1);
    g.play(12);
    EXPECT_EQ(g.watch().store().summary(g.watch().today).wordsSpelled, 1);
    EXPECT_TRUE(g.watch().store().inFile());
  }
}

// This file is a sound SQLite database, so the damage check does not catch it; it has to be
// recognised as foreign, and recording must still end up in a file.
TEST(ActivityFile, AnotherProgramsDatabaseIsNotAdopted) {
  ParentsGame g;
  const std::filesystem::path file = g.dir / PlayWatch::kFileName;
  PreferenceStore::open(file, {})->setInt("keep me", 1);  // a database, but not ours
  g.start();
  EXPECT_TRUE(g.e->log().contains("belongs to another program"));
  g.play(12);
  EXPECT_TRUE(g.watch().store().inFile());
}

}  // namespace
}  // namespace kt

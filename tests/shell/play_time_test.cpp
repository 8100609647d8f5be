// The daily play time: counted on the game's own clock, days from the wall clock, kept across
// restarts and crashes, a friendly warning, the goodbye at a break between rounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/parental_gate.h"
#include "shell/rest_time.h"
#include "tests/shell/parents_fixture.h"

namespace kt {
namespace {

using test::ParentsGame;

int timesSaid(const Engine& e, const std::string& text) {
  const auto& said = e.audioRecord().said();
  return static_cast<int>(std::count(said.begin(), said.end(), text));
}

TEST(DailyPlayTime, WarnsFiveMinutesAheadRestsThenWakesTheNextDay) {
  ParentsGame g;
  g.start();
  g.setLimit(15);
  g.play(9 * 60 + 50);
  EXPECT_EQ(timesSaid(*g.e, PlayWatch::kWarning), 0);
  g.play(20);
  EXPECT_EQ(timesSaid(*g.e, PlayWatch::kWarning), 1);
  g.play(4 * 60 + 30);
  EXPECT_EQ(g.scene(), "MainMenu");
  EXPECT_FALSE(g.watch().timeUp);
  g.play(25);  // the menu is between rounds: the goodbye comes at once
  EXPECT_EQ(g.scene(), "RestTime");
  EXPECT_EQ(timesSaid(*g.e, RestTimeScreen::kGoodbye), 1);
  EXPECT_EQ(timesSaid(*g.e, PlayWatch::kWarning), 1);

  // Any screen asked for is the goodbye, however long the night.
  g.e->loadScene("MainMenu");
  g.play(3 * 3600);
  EXPECT_EQ(g.scene(), "RestTime");

  // Morning: the main menu, a fresh day's time.
  g.clock->set(test::kSomeMidnight + 86400 + 7 * 3600);
  g.play(4);
  EXPECT_EQ(g.scene(), "MainMenu");
  EXPECT_FALSE(g.watch().timeUp);
  EXPECT_LT(g.watch().played(), 10);
}

TEST(DailyPlayTime, AGrownUpAddsTenMinutesThroughTheGate) {
  ParentsGame g;
  g.start();
  g.setLimit(15);
  g.play(15 * 60 + 2);
  ASSERT_EQ(g.scene(), "RestTime");
  g.tap("Canvas/MoreTimeButton");
  auto* gate = g.e->find("Canvas/ParentalGate");
  ASSERT_NE(gate, nullptr);
  auto& pg = *gate->get<ParentalGate>();
  ASSERT_TRUE(pg.isOpen());
  for (char c : std::to_string(pg.answer)) pg.Key(c - '0');
  pg.OK();
  g.play(3);
  EXPECT_EQ(g.scene(), "MainMenu");
  EXPECT_DOUBLE_EQ(g.watch().allowance(), 25 * 60);
  g.play(9 * 60);
  EXPECT_EQ(g.scene(), "MainMenu");
  g.play(70);
  EXPECT_EQ(g.scene(), "RestTime");
}

// Midnight, a restart and a clock moved by the device: only the minutes really played count.
TEST(DailyPlayTime, CountsRealMinutesWhateverTheClockDoes) {
  struct Case {
    const char* what;
    std::int64_t startAt;  // seconds after some midnight
    std::int64_t move;     // the device's clock moved after 10 minutes of play
    bool restart;          // the game closed and opened again then
  };
  const Case cases[] = {
      {"clock back an hour, over midnight", 1800, -3600, false},
      {"clock back an hour, same day", 9 * 3600, -3600, false},
      {"clock forward an hour", 9 * 3600, 3600, false},
      {"restart", 9 * 3600, 0, true},
      {"clock back an hour over midnight, then a restart", 1800, -3600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParentsGame g;
    g.clock->set(test::kSomeMidnight + c.startAt);
    g.start();
    g.setLimit(15);
    const int day = g.watch().today;
    g.play(10 * 60);
    g.clock->advance(c.move);
    if (c.restart) g.start();
    EXPECT_EQ(g.watch().today, day);
    EXPECT_NEAR(g.watch().played(), 600, 1);
    g.play(4 * 60 + 50);
    EXPECT_EQ(g.scene(), "MainMenu");
    g.play(20);
    EXPECT_EQ(g.scene(), "RestTime");
  }
}

TEST(DailyPlayTime, MidnightStartsAFreshDayAndYesterdayStaysOnItsOwn) {
  ParentsGame g;
  g.clock->set(test::kSomeMidnight - 14 * 60);
  g.start();
  g.setLimit(15);
  g.play(13 * 60);
  EXPECT_NEAR(g.watch().played(), 780, 1);
  g.play(2 * 60);  // 23:59 -> 00:01
  EXPECT_EQ(g.scene(), "MainMenu");
  EXPECT_LT(g.watch().played(), 90);
  g.start();  // and a restart on the new day
  EXPECT_LT(g.watch().played(), 90);
  EXPECT_NEAR(g.watch().store().playedOn(g.watch().today - 1), 780 + 60, 2);
}

TEST(DailyPlayTime, OnlyASeenWindowCounts) {
  ParentsGame g;
  g.start();
  g.play(60);
  g.e->app().setMinimised(true);
  g.play(600);
  g.e->app().setMinimised(false);
  g.play(60);
  EXPECT_NEAR(g.watch().played(), 120, 1);
}

// A crash loses no more than the last half minute: the file is read as it is while running.
TEST(DailyPlayTime, ACrashLosesAtMostHalfAMinute) {
  ParentsGame g;
  g.start();
  g.play(5 * 60 + 9);
  auto copy = test::freshDir();
  for (const char* f : {"activity.db", "activity.db-wal"})
    if (std::filesystem::exists(g.dir / f)) std::filesystem::copy_file(g.dir / f, copy / f);
  auto store = ActivityStore::open(copy / "activity.db", g.clock->unixSeconds(), {});
  EXPECT_GE(store->playedOn(g.watch().today), 5 * 60 + 9 - 30);
  store.reset();
  std::filesystem::remove_all(copy);
}

}  // namespace
}  // namespace kt

// The wallet: coins earned and spent, and a level bought with coins, through the save manager
// of a real scene and the engine's preference store.
#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"
#include "progress/data_management.h"
#include "progress/progress_service.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

// The directory belongs to the Wallet and not to the engine, so coins and records written by one
// engine are there for the next. Members are destroyed in reverse order, so the engine goes before
// the path it was made with.
struct Wallet {
  std::filesystem::path dir = test::freshDir();
  std::unique_ptr<Engine> e;
  Wallet() { run(); }
  // A new engine on the same data directory: a restart of the game.
  void run() {
    // The old engine is gone before the new one is made. Assigning alone would build the second
    // engine while the first was still alive on the same directory.
    e.reset();
    e = test::makeEngine(dir);
    // The record starts with level::kCount default entries, so that indexes such as level::kKart
    // exist when a test sets or reads them.
    e->registerScene("Splash", [](Scene& s) {
      s.create("DataManagement").add<DataManagement>().playerData.levels.assign(level::kCount, {});
    });
    e->loadSceneNow("Splash");
    e->tick(test::kFrame);
  }
  ProgressService progress() { return ProgressService(*e); }
  // Goes through Load instead of the playerData in memory, so a change that was never saved does
  // not show here. The result is dereferenced at once: call it only where a record can be loaded.
  PlayerData saved() { return *DataManagement::instance()->Load(); }
};

TEST(Wallet, EarnedAndSpentCoinsAreTheBalanceAcrossARestart) {
  Wallet w;
  EXPECT_EQ(w.progress().balance(), 0);
  w.progress().earn(200);
  w.progress().earn(35);
  w.progress().spend(100);
  // 200 + 35 - 100 = 135, first read straight from the preference the wallet keeps it in, then
  // through the service after a restart.
  EXPECT_EQ(w.e->prefs().getInt("coins"), 135);
  w.run();
  EXPECT_EQ(w.progress().balance(), 135);
}

// A game's coin rule pays through the wallet: what it returns is what the balance gains.
TEST(Wallet, ACoinRuleAddsWhatItPays) {
  Wallet w;
  // The amount is not fixed, only its range of 30 to 90, so the returned value is kept for the sum
  // at the end: paid, plus 0 for second place, plus 5.
  const int paid = w.progress().earn(*coinRule("KartDrive", CoinMoment::Checkpoint), 10);
  EXPECT_GE(paid, 30);
  EXPECT_LE(paid, 90);
  EXPECT_EQ(w.progress().earn(*coinRule("KartDrive", CoinMoment::Finish), 100, {.place = 2}), 0);
  EXPECT_EQ(w.progress().earn(*coinRule("BicycleRiding", CoinMoment::Checkpoint), 4), 5);
  EXPECT_EQ(w.progress().balance(), paid + 5);
}

TEST(Wallet, AnUnlockTakesThePriceOnlyOnceTheRecordIsSaved) {
  enum class Start { Locked, AlreadyOpen, SaveFails };
  struct Case {
    const char* name;
    Start start;
    ProgressService::Unlock result;
    int balanceAfter;
    bool unlockedAfter;
  };
  // Each case begins with 500 coins and a price of 500, so a purchase leaves exactly 0 and a
  // refusal leaves all 500.
  const Case cases[] = {
      {"bought with exactly its price", Start::Locked, ProgressService::Unlock::Bought, 0, true},
      {"already open", Start::AlreadyOpen, ProgressService::Unlock::AlreadyOpen, 500, true},
      {"save fails", Start::SaveFails, ProgressService::Unlock::NotSaved, 500, false},
  };
  for (const Case& c : cases) {
    Wallet w;
    w.progress().earn(500);
    PlayerData data = w.saved();
    if (c.start == Start::AlreadyOpen) {
      data.levels[level::kKart].islevelUnlocked = true;
      ASSERT_TRUE(DataManagement::instance()->Save(data));
    }
    const auto path = DataManagement::instance()->path;
    // A path in a folder that does not exist makes Save fail while the wallet itself goes on
    // working.
    if (c.start == Start::SaveFails) DataManagement::instance()->path = w.dir / "no-such-folder" / "save.txt";
    EXPECT_EQ(w.progress().unlock(data, level::kKart, 500, "KartDrive"), c.result) << c.name;
    // The real path has to be back before saved() is called below, or Load would look in the
    // missing folder too.
    DataManagement::instance()->path = path;
    EXPECT_EQ(w.progress().balance(), c.balanceAfter) << c.name;
    // Both copies are checked: the record the caller passed in and the one on disk must agree,
    // also after a failed save.
    EXPECT_EQ(data.isUnlocked(level::kKart), c.unlockedAfter) << c.name;
    EXPECT_EQ(w.saved().isUnlocked(level::kKart), c.unlockedAfter) << c.name;
    EXPECT_FALSE(w.saved().isUnlocked(level::kBicycle)) << c.name;
    EXPECT_EQ(w.e->log().contains("The unlock of \"KartDrive\" was not saved; no coins were taken"),
              c.start == Start::SaveFails)
        << c.name;
  }
}

}  // namespace
}  // namespace kt

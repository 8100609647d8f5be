/*
 * Checks how the saved record survives restarts, missing files, unreadable files and interrupted
 * saves. The fixture keeps one data directory per test while run() replaces the engine, so
 * whatever carries over between runs has gone through the disk. Tests prepare or damage the
 * directory, start or ask the DataManagement instance, and then look at its answer, the log and
 * the files left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "progress/data_management.h"
#include "progress/save_file.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

// Each "run" is a new engine on the same data directory, as a restart of the game.
struct Saves : ::testing::Test {
  std::filesystem::path dir = test::freshDir();
  std::unique_ptr<Engine> e;
  PlayerData starting;
  void run() {
    // The old engine is destroyed before the new one is made; plain assignment would build the
    // second while the first was still alive on the same directory.
    e.reset();
    e = test::makeEngine(dir);
    // The starting record is read when the scene loads, so a test can change it up to the next
    // run().
    e->registerScene("Splash", [this](Scene& s) { s.create("DataManagement").add<DataManagement>().playerData = starting; });
    // A second scene with its own DataManagement, used to bring in a duplicate.
    e->registerScene("Town", [](Scene& s) { s.create("DataManagement").add<DataManagement>(); });
    e->loadSceneNow("Splash");
    e->tick(test::kFrame);
  }
  std::filesystem::path file() const { return dir / "org.kidstown.game.txt"; }
  std::vector<char> bytes() const {
    std::ifstream f(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  void SetUp() override { starting.levels.assign(10, LevelsData{false}); }
};

TEST_F(Saves, FirstRunCreatesTheFileFromTheStartingRecord) {
  run();
  EXPECT_TRUE(e->log().contains("File created"));
  auto loaded = DataManagement::instance()->Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, starting);
}

TEST_F(Saves, SecondRunLeavesAnExistingFileAloneAndADuplicateRemovesItself) {
  run();
  PlayerData d = *DataManagement::instance()->Load();
  // Makes the file differ from the starting record, so an overwrite at the next start would show
  // in the bytes.
  d.levels[level::kKart].islevelUnlocked = true;
  ASSERT_TRUE(DataManagement::instance()->Save(d));
  auto before = bytes();
  starting.levels.assign(12, LevelsData{true});  // a different starting record
  run();
  EXPECT_FALSE(e->log().contains("File created"));
  EXPECT_EQ(bytes(), before);
  DataManagement* first = DataManagement::instance();
  e->loadScene("Town");
  e->tick(test::kFrame);
  // Two frames leave time for the scene change and for the duplicate to remove itself.
  e->tick(test::kFrame);
  EXPECT_EQ(DataManagement::instance(), first);
  // The surviving instance is not found through the new scene, so a null here means the duplicate
  // is gone.
  EXPECT_EQ(e->scene().find("DataManagement"), nullptr);
  EXPECT_EQ(bytes(), before);
  auto loaded = first->Load();
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->isUnlocked(level::kKart));
  EXPECT_FALSE(loaded->isUnlocked(level::kBicycle));
}

TEST_F(Saves, MissingAndUnreadableFilesYieldNoneAndTheBadFileIsKept) {
  run();
  std::filesystem::remove(file());
  EXPECT_FALSE(DataManagement::instance()->Load());
  EXPECT_TRUE(e->log().contains("No file is Saved"));
  {
    std::ofstream f(file(), std::ios::binary);
    f << "\x00\x01\x00\x00 definitely not a save";
  }
  EXPECT_FALSE(DataManagement::instance()->Load());
  EXPECT_TRUE(e->log().contains("cannot be read"));
  EXPECT_FALSE(std::filesystem::exists(file()));
  int kept = 0;
  // rfind with position 0 matches only at the start of the name, and the comparison adds 1 or 0.
  for (auto& entry : std::filesystem::directory_iterator(dir))
    kept += entry.path().filename().string().rfind("org.kidstown.game.txt.corrupt", 0) == 0;
  EXPECT_EQ(kept, 1);
  // The caller starts again from the starting record and saves it.
  EXPECT_TRUE(DataManagement::instance()->Save(starting));
  EXPECT_EQ(*DataManagement::instance()->Load(), starting);
}

// A FIFO in place of the save file is no save file and no damage: nothing blocks, nothing is
// renamed, nothing is saved over it; once it is gone, saving works again.
TEST_F(Saves, WhatCannotBeReadNowIsLeftInPlaceAndNotSavedOver) {
  run();
  std::filesystem::remove(file());
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  ::alarm(10);
  // Opening a FIFO for reading normally waits for a writer. The alarm set before this call ends
  // the process after 10 s, so a blocking load fails instead of hanging the tests.
  EXPECT_FALSE(DataManagement::instance()->Load());
  ::alarm(0);
  EXPECT_TRUE(e->log().contains("cannot be read now"));
  EXPECT_FALSE(DataManagement::instance()->Save(starting));
  EXPECT_TRUE(e->log().contains("Not saving over"));
  EXPECT_TRUE(std::filesystem::is_fifo(file()));
  int entries = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir))
    entries += entry.path().filename().string().rfind("org.kidstown.game.txt", 0) == 0;
  // One entry means that neither a renamed copy nor a temporary was left beside the FIFO.
  EXPECT_EQ(entries, 1);

  std::filesystem::remove(file());
  EXPECT_FALSE(DataManagement::instance()->Load());
  EXPECT_TRUE(DataManagement::instance()->Save(starting));
  EXPECT_EQ(*DataManagement::instance()->Load(), starting);
}

TEST_F(Saves, TemporariesOfKilledSavesAreRemovedAtStartUp) {
  // Only a name with three numbers after "tmp-" is taken for a leftover save; the second file
  // shares the prefix but not that form and has to stay.
  const std::filesystem::path stale = dir / "org.kidstown.game.txt.tmp-4194305-1766520000000000000-0";
  const std::filesystem::path other = dir / "org.kidstown.game.txt.tmp-notes";
  // The unnamed stream is closed at the end of the statement, so both files are complete before
  // the engine starts.
  std::ofstream(stale) << "half a save";
  std::ofstream(other) << "not ours";
  run();
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_TRUE(e->log().contains("Removed 1 unfinished save files"));
}

}  // namespace
}  // namespace kt

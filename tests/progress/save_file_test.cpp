#include "progress/save_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "fixtures.h"
#include "progress/nrbf_writer.h"
#include "temp_dir.h"

namespace kt {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using SaveFileTest = test::TempDirTest;

TEST_F(SaveFileTest, AtomicWriteCreatesAndReplacesLeavingNoTemporaryFile) {
  const fs::path file = dir / "save.txt";
  std::string error;
  ASSERT_TRUE(writeFileAtomically(file, Bytes{1, 2, 3}, error)) << error;
  EXPECT_EQ(readBytes(file), (Bytes{1, 2, 3}));
  ASSERT_TRUE(writeFileAtomically(file, Bytes{9}, error)) << error;
  EXPECT_EQ(readBytes(file), Bytes{9});
  EXPECT_EQ(entries(), std::vector<std::string>{"save.txt"});
}

TEST_F(SaveFileTest, FailedAtomicWriteKeepsTheOldContent) {
  // Rename onto a non-empty directory fails after the data is written.
  const fs::path blocked = dir / "blocked";
  fs::create_directory(blocked);
  writeBytes(blocked / "old.txt", Bytes{7, 7});
  std::string error;
  EXPECT_FALSE(writeFileAtomically(blocked, Bytes{1, 2, 3}, error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_EQ(readBytes(blocked / "old.txt"), (Bytes{7, 7}));
  EXPECT_EQ(entries(), std::vector<std::string>{"blocked"});

  error.clear();
  EXPECT_FALSE(writeFileAtomically(dir / "no-such-dir" / "save.txt", Bytes{1}, error));
  EXPECT_NE(error.find("cannot create temporary file"), std::string::npos) << error;
}

TEST_F(SaveFileTest, FailedAtomicWriteInReadOnlyDirectoryKeepsTheOldFile) {
  const fs::path file = dir / "save.txt";
  writeBytes(file, Bytes{4, 5});
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore directory permissions";
  std::string error;
  EXPECT_FALSE(writeFileAtomically(file, Bytes{1}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readBytes(file), (Bytes{4, 5}));
}

TEST_F(SaveFileTest, MissingFileIsMissing) {
  const LoadOutcome out = loadSaveFile(dir / "save.txt");
  EXPECT_EQ(out.state, LoadOutcome::State::Missing);
  EXPECT_TRUE(entries().empty());
}

TEST_F(SaveFileTest, SavedRecordLoadsBack) {
  const fs::path file = dir / "save.txt";
  SaveRecord record = startingRecord();
  (*record.levels)[8] = true;
  std::string error;
  ASSERT_TRUE(saveSaveFile(file, record, error)) << error;
  const LoadOutcome out = loadSaveFile(file);
  ASSERT_EQ(out.state, LoadOutcome::State::Loaded) << out.error;
  EXPECT_EQ(out.record, record);
}

TEST_F(SaveFileTest, CorruptFilesAreMovedAsideWithTheirBytes) {
  const fs::path file = dir / "save.txt";
  Bytes truncated = test::loadFixture("ten-first-two-unlocked.bin");
  truncated.resize(300);
  const Bytes inputs[] = {truncated, Bytes{}, Bytes{'h', 'e', 'l', 'l', 'o'}};
  std::vector<fs::path> moved;
  for (const Bytes& bad : inputs) {
    writeBytes(file, bad);
    const LoadOutcome out = loadSaveFile(file);
    ASSERT_EQ(out.state, LoadOutcome::State::Unreadable);
    EXPECT_NE(out.error.find("byte offset"), std::string::npos) << out.error;
    EXPECT_FALSE(fs::exists(file));
    ASSERT_FALSE(out.quarantinedPath.empty());
    EXPECT_EQ(out.quarantinedPath.parent_path(), dir);
    EXPECT_EQ(out.quarantinedPath.filename().string().rfind("save.txt.corrupt-", 0), 0u);
    EXPECT_EQ(readBytes(out.quarantinedPath), bad);
    moved.push_back(out.quarantinedPath);
  }
  // Same second, distinct names: nothing is overwritten.
  EXPECT_EQ(entries().size(), 3u);
  for (std::size_t i = 0; i < moved.size(); ++i) EXPECT_EQ(readBytes(moved[i]), inputs[i]);

  std::string error;
  ASSERT_TRUE(saveSaveFile(file, startingRecord(), error)) << error;
  EXPECT_EQ(loadSaveFile(file).state, LoadOutcome::State::Loaded);
}

TEST_F(SaveFileTest, DirectoryAtTheSavePathIsMovedAside) {
  const fs::path file = dir / "save.txt";
  fs::create_directory(file);
  const LoadOutcome out = loadSaveFile(file);
  ASSERT_EQ(out.state, LoadOutcome::State::Unreadable);
  EXPECT_NE(out.error.find("not a regular file"), std::string::npos) << out.error;
  EXPECT_TRUE(fs::is_directory(out.quarantinedPath));
}

TEST(SaveFile, StartingRecordHasTenLockedLevels) {
  EXPECT_EQ(startingRecord(), SaveRecord{std::vector<bool>(10, false)});
}

}  // namespace
}  // namespace kt

/*
 * Exercises atomic writing, loading and the clearing of stale temporaries on real files in a
 * temporary directory. Most tests put something at save.txt, call one function, then compare the
 * returned state with the directory listing, where a leftover temporary or a file moved aside
 * would show. Content that cannot be parsed is moved aside with its bytes kept, while something
 * that cannot be read as a file stays where it is. The last tests use live processes and threads,
 * because a temporary's fate depends on who made it.
 */
#include "progress/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <thread>

#include "fixtures.h"
#include "progress/nrbf_writer.h"
#include "temp_dir.h"
#include "tests/platform/prefs/child_process.h"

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
  // Temporaries are made beside the target under names starting with save.txt.tmp-, so one left by
  // either write would be a second entry here.
  EXPECT_EQ(entries(), std::vector<std::string>{"save.txt"});
}

// Covers a failure at each end of the write: first the final rename, with the data already
// written, then the creation of the temporary, before there is any data.
TEST_F(SaveFileTest, FailedAtomicWriteKeepsTheOldContent) {
  // Rename onto a non-empty directory fails after the data is written.
  const fs::path blocked = dir / "blocked";
  fs::create_directory(blocked);
  writeBytes(blocked / "old.txt", Bytes{7, 7});
  std::string error;
  EXPECT_FALSE(writeFileAtomically(blocked, Bytes{1, 2, 3}, error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_EQ(readBytes(blocked / "old.txt"), (Bytes{7, 7}));
  // After a failed rename the temporary must be removed as well, not only the target left alone.
  EXPECT_EQ(entries(), std::vector<std::string>{"blocked"});

  error.clear();
  EXPECT_FALSE(writeFileAtomically(dir / "no-such-dir" / "save.txt", Bytes{1}, error));
  EXPECT_NE(error.find("cannot create temporary file"), std::string::npos) << error;
}

TEST_F(SaveFileTest, FailedAtomicWriteInReadOnlyDirectoryKeepsTheOldFile) {
  const fs::path file = dir / "save.txt";
  writeBytes(file, Bytes{4, 5});
  // The directory is made read-only, not the file: replacing a file means creating and renaming
  // entries, which needs write permission on the directory.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore directory permissions";
  std::string error;
  EXPECT_FALSE(writeFileAtomically(file, Bytes{1}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readBytes(file), (Bytes{4, 5}));
}

// Absence is a state of its own and no error, and looking for the file must not create it.
TEST_F(SaveFileTest, MissingFileIsMissing) {
  const LoadOutcome out = loadSaveFile(dir / "save.txt");
  EXPECT_EQ(out.state, LoadOutcome::State::Missing);
  EXPECT_TRUE(entries().empty());
}

TEST_F(SaveFileTest, SavedRecordLoadsBack) {
  const fs::path file = dir / "save.txt";
  // One flag is changed so that the record differs from the starting one; a load that merely fell
  // back to the starting record would fail the comparison.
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
  // An empty file counts as damaged, not as missing: it is reported with a byte offset and moved
  // aside like the other two.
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
    // rfind with position 0 matches only at the start of the name, so this checks the prefix and
    // leaves the rest of the name open.
    EXPECT_EQ(out.quarantinedPath.filename().string().rfind("save.txt.corrupt-", 0), 0u);
    EXPECT_EQ(readBytes(out.quarantinedPath), bad);
    moved.push_back(out.quarantinedPath);
  }
  // Same second, distinct names: nothing is overwritten.
  EXPECT_EQ(entries().size(), 3u);
  // The check in the loop saw each file just after its own move. Reading all three again shows
  // that a later move did not replace an earlier file.
  for (std::size_t i = 0; i < moved.size(); ++i) EXPECT_EQ(readBytes(moved[i]), inputs[i]);

  // The move has freed the name, so the next save and load work as if there had never been a file.
  std::string error;
  ASSERT_TRUE(saveSaveFile(file, startingRecord(), error)) << error;
  EXPECT_EQ(loadSaveFile(file).state, LoadOutcome::State::Loaded);
}

// None of these is a damaged save: each is reported and left exactly where it is. The alarm
// turns an open that blocks (on a FIFO) into a failure instead of a hang.
TEST_F(SaveFileTest, WhatIsNoSaveFileIsLeftInPlaceWithoutBlocking) {
  const fs::path file = dir / "save.txt";
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* says;
  };
  const Case cases[] = {
      {"directory", [&] { fs::create_directory(file); }, "a directory"},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "a FIFO"},
      {"device", [&] { fs::create_symlink("/dev/null", file); }, "a device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    // symlink_status looks at the link and does not follow it. For the device case the type to be
    // kept is therefore that of the link, not that of /dev/null.
    const auto type = fs::symlink_status(file).type();
    ::alarm(10);
    const LoadOutcome out = loadSaveFile(file);
    ::alarm(0);
    EXPECT_EQ(out.state, LoadOutcome::State::Unavailable);
    EXPECT_NE(out.error.find(c.says), std::string::npos) << out.error;
    EXPECT_TRUE(out.quarantinedPath.empty());
    EXPECT_EQ(fs::symlink_status(file).type(), type);
    EXPECT_EQ(entries(), std::vector<std::string>{"save.txt"});
    // Frees the name for the next case. For the link this removes the link alone, not what it
    // points to.
    fs::remove(file);
  }
}

// Permission denied says nothing against the file: it stays. Run as an unprivileged user in a
// child, because root may read anything.
TEST_F(SaveFileTest, AFileThatMayNotBeReadIsLeftInPlace) {
  const fs::path file = dir / "save.txt";
  std::string error;
  ASSERT_TRUE(saveSaveFile(file, startingRecord(), error)) << error;
  const Bytes before = readBytes(file);
  // The directory is opened to everyone so that the child can reach the file and would even be
  // able to rename it. That the file stays is then the loader's decision and not a side effect of
  // the directory's permissions.
  fs::permissions(dir, fs::perms::all);
  fs::permissions(file, fs::perms::none);
  // The exit code carries the result out of the child: 100 when rights could not be dropped, 1 for
  // a wrong state, 2 for a wrong message, 0 when all is well.
  const auto child = test::runInChild([&] {
    // The group is changed first, because a process that has given up the root user may no longer
    // change its group.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 100;
    const LoadOutcome out = loadSaveFile(file);
    if (out.state != LoadOutcome::State::Unavailable) return 1;
    return out.error.find("Permission denied") == std::string::npos ? 2 : 0;
  });
  ASSERT_TRUE(child.exited);
  if (child.exitCode == 100) GTEST_SKIP() << "cannot drop root rights here";
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(entries(), std::vector<std::string>{"save.txt"});
  EXPECT_EQ(readBytes(file), before);
}

// The stamp openTemporary puts in a temporary's name: nanoseconds of the system clock.
std::string nowStamp(std::chrono::seconds offset = {}) {
  return std::to_string((std::chrono::system_clock::now() + offset).time_since_epoch().count());
}

TEST_F(SaveFileTest, OnlyStaleTemporariesOfOurOwnPatternAreRemoved) {
  const fs::path file = dir / "save.txt";
  const fs::path outside = dir / "outside";
  fs::create_directory(outside);
  writeBytes(outside / "target", Bytes{1});
  // A temporary's name ends in process number, time stamp and a further number. The second name
  // carries this test's own, running process, but its stamp of 17 nanoseconds after 1970 is far
  // older than the process, so it counts as stale too.
  const std::vector<std::string> stale = {"save.txt.tmp-4194305-1766520000000000000-0",
                                          "save.txt.tmp-" + std::to_string(::getpid()) + "-17-99"};
  // Apart from the first, each name breaks the pattern in one place: something after the last
  // number, a number too few, a letter or nothing where the process number belongs, or another
  // file's name in front.
  const std::vector<std::string> kept = {
      "save.txt.tmp-1-" + nowStamp() + "-0",  // a running process may be saving
      "save.txt.tmp-4194305-17-0.bak",         "save.txt.tmp-4194305-17",
      "save.txt.tmp-x-1-2",                    "save.txt.tmp--1-2",
      "other.txt.tmp-4194305-1-2",             "save.txt.tmp-4194306-1-2-link",
  };
  for (const auto& name : stale) writeBytes(dir / name, Bytes{7});
  for (const auto& name : kept) writeBytes(dir / name, Bytes{7});
  // This name and the link's fit the pattern and would be stale as regular files; they stay
  // because of what they are, and are not counted in the result.
  fs::create_directory(dir / "save.txt.tmp-4194307-1-2");                  // a directory
  fs::create_symlink(outside / "target", dir / "save.txt.tmp-4194308-1-2");  // a link is not followed
  std::string error;
  EXPECT_EQ(removeStaleTemporaries(file, error), stale.size());
  EXPECT_EQ(error, "");
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir / "save.txt.tmp-4194307-1-2"));
  EXPECT_TRUE(fs::is_symlink(dir / "save.txt.tmp-4194308-1-2"));
  EXPECT_EQ(readBytes(outside / "target"), Bytes{1});
}

// A process that is still running keeps its temporary; a number that now names a thread, or a
// process started after the temporary was made, is not the one that made it.
TEST_F(SaveFileTest, ATemporaryIsKeptOnlyWhileTheProcessThatMadeItMayBeWriting) {
  std::promise<pid_t> threadId;
  std::promise<void> finish;
  // The thread reports its kernel id and then waits, so that the number stays in use until the
  // checks are done.
  std::thread thread([&] {
    threadId.set_value(::gettid());
    finish.get_future().wait();
  });
  const pid_t tid = threadId.get_future().get();
  const std::string before = nowStamp(-std::chrono::hours(1));
  // The child only has to exist while the temporaries are judged. It calls nothing but pause and
  // _exit, since a child forked from a process with several threads may safely use only
  // async-signal-safe functions, and _exit skips the test program's own cleanup.
  const pid_t child = fork();
  if (child == 0) {
    pause();
    _exit(0);
  }
  struct Case {
    std::string name;
    bool kept;
  };
  // A stamp five seconds ahead is clearly later than the child's start, so the child may be the
  // writer. A stamp an hour back is earlier than its start, so another process must have had that
  // number. A stamp before 1970 is negative, which gives the double dash and still fits the
  // pattern; the last name fails only by its final x.
  const Case cases[] = {
      {"save.txt.tmp-" + std::to_string(child) + "-" + nowStamp(std::chrono::seconds(5)) + "-0", true},
      {"save.txt.tmp-" + std::to_string(child) + "-" + before + "-0", false},  // the number came back
      {"save.txt.tmp-" + std::to_string(tid) + "-" + nowStamp() + "-0", false},  // a thread's number
      {"save.txt.tmp-4194305--" + nowStamp() + "-0", false},                   // a clock before 1970
      {"save.txt.tmp-4194305--17-x", true},                                     // not our pattern
  };
  for (const Case& c : cases) writeBytes(dir / c.name, Bytes{7});
  std::string error;
  // Three of the five cases have kept set to false.
  EXPECT_EQ(removeStaleTemporaries(dir / "save.txt", error), 3u);
  EXPECT_EQ(error, "");
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), c.kept) << c.name;
  // The child is ended only after the checks, as its temporary is kept just while it runs; waitpid
  // then collects it so that no zombie is left.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Must come before join, or the thread would wait on finish for ever.
  finish.set_value();
  thread.join();
}

TEST(SaveFile, StartingRecordHasTenLockedLevels) {
  EXPECT_EQ(startingRecord(), SaveRecord{std::vector<bool>(10, false)});
}

}  // namespace
}  // namespace kt

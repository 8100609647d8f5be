/*
 * Runs the save tool's entry point inside the test process, with an argument list and two string
 * streams in place of the command line and the standard streams. Each test checks the exit code,
 * both outputs and what is left in the directory. The codes seen here are 0 for success, 1 for
 * trouble with the file and 2 for arguments the tool does not accept. What write produces is
 * mostly checked by running read on the same file.
 */
#include "progress/save_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <sstream>

#include "fixtures.h"
#include "temp_dir.h"

namespace kt {
namespace {

namespace fs = std::filesystem;
using SaveToolTest = test::TempDirTest;

struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

// Every run gets new streams, so out and err hold the text of that run alone. The arguments start
// at the command; there is no program name in front.
ToolRun tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = runSaveTool(args, out, err);
  return {code, out.str(), err.str()};
}

TEST_F(SaveToolTest, ReadPrintsFlagsOfEveryFixture) {
  for (const test::Fixture& f : test::kFixtures) {
    SCOPED_TRACE(f.file);
    const ToolRun r = tool({"read", test::fixturePath(f.file)});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, std::string(f.flags) + "\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(SaveToolTest, WriteThenReadGivesTheFlagsBack) {
  const fs::path file = dir / "save.txt";
  // The words null and empty stand for two different records and must come back as the same word.
  // All four go to one file, so each write after the first replaces an existing save.
  for (const char* flags : {"1100000000", "null", "empty", "1"}) {
    SCOPED_TRACE(flags);
    const ToolRun w = tool({"write", file.string(), flags});
    EXPECT_EQ(w.code, 0) << w.err;
    EXPECT_EQ(tool({"read", file.string()}).out, std::string(flags) + "\n");
  }
  ASSERT_EQ(tool({"write", file.string(), "1100000000"}).code, 0);
  // Reading back proves only that the tool agrees with itself; comparing with the fixture fixes
  // the exact bytes.
  EXPECT_EQ(readBytes(file), test::loadFixture("ten-first-two-unlocked.bin"));
}

// Like the game at its start, the tool clears what killed writes left; a running writer's stays.
TEST_F(SaveToolTest, WriteRemovesTemporariesOfKilledWrites) {
  const fs::path file = dir / "save.txt";
  const std::string now = std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
  // The stamps are current, so these are not removed for their age but because no process with
  // that number is running. Process 1 does run, so its temporary with the same stamp stays.
  const std::vector<std::string> killed = {"save.txt.tmp-4194305-" + now + "-0", "save.txt.tmp-4194305-" + now + "-1"};
  const std::string running = "save.txt.tmp-1-" + now + "-0";
  for (const auto& name : killed) writeBytes(dir / name, {7});
  writeBytes(dir / running, {7});
  const ToolRun w = tool({"write", file.string(), "1"});
  EXPECT_EQ(w.code, 0) << w.err;
  EXPECT_EQ(w.err, "");
  EXPECT_EQ(entries(), (std::vector<std::string>{"save.txt", running}));
}

TEST_F(SaveToolTest, UsageOnMissingOrBadArguments) {
  const std::vector<std::vector<std::string>> bad = {
      {}, {"read"}, {"write", "x"}, {"delete", "x"}, {"read", "a", "b"}};
  for (const auto& args : bad) {
    const ToolRun r = tool(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage: kidstown-save"), std::string::npos);
    EXPECT_EQ(r.out, "");
  }
  // Help that was asked for is a success and goes to standard output, while the usage text after a
  // mistake goes to standard error with code 2.
  const ToolRun help = tool({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage"), std::string::npos);
}

TEST_F(SaveToolTest, ErrorsGoToStandardErrorAndChangeNothing) {
  const fs::path file = dir / "save.txt";
  // The empty string is no way to write an empty list, which is spelled empty. The others fail for
  // a digit besides 0 and 1, a misspelt word and a space.
  for (const char* flags : {"", "102", "nul", "1 0"}) {
    const ToolRun r = tool({"write", file.string(), flags});
    EXPECT_EQ(r.code, 2) << flags;
    EXPECT_NE(r.err.find("bad FLAGS"), std::string::npos);
  }
  // The flags are checked before anything is written, so a refusal does not even create the file.
  EXPECT_FALSE(fs::exists(file));

  ToolRun r = tool({"read", file.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no such file"), std::string::npos);

  writeBytes(file, {0, 1, 2});
  r = tool({"read", file.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("at byte offset"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(readBytes(file), (std::vector<std::uint8_t>{0, 1, 2}));  // read never moves the file

  // The arguments are well formed and only the folder is absent, hence code 1 and not 2.
  r = tool({"write", (dir / "missing" / "save.txt").string(), "1"});
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(r.err.empty());
}

// The tool replaces only a regular file (or makes an absent one); whatever else is at FILE is
// refused and left as it was, a link and what it points to included.
TEST_F(SaveToolTest, WriteRefusesWhatIsNoRegularFile) {
  const fs::path target = dir / "target.txt";
  writeBytes(target, {4, 2});
  const fs::path link = dir / "link.txt", device = dir / "device", fifo = dir / "fifo", folder = dir / "folder";
  fs::create_symlink(target, link);
  fs::create_symlink("/dev/null", device);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder);
  for (const fs::path& file : {link, device, fifo, folder}) {
    const auto type = fs::symlink_status(file).type();
    const ToolRun r = tool({"write", file.string(), "1100000000"});
    EXPECT_EQ(r.code, 1) << file;
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    EXPECT_EQ(fs::symlink_status(file).type(), type);
  }
  EXPECT_EQ(readBytes(target), (std::vector<std::uint8_t>{4, 2}));
  // The listing also shows that no refused write left a temporary behind.
  EXPECT_EQ(entries(), (std::vector<std::string>{"device", "fifo", "folder", "link.txt", "target.txt"}));
}

// The tool writes only what the game's reader takes back: the longest record that fits the
// reader's size limit works, one digit more is refused with the limit.
TEST_F(SaveToolTest, WriteAcceptsOnlyWhatReadAccepts) {
  const fs::path file = dir / "save.txt";
  // The limit is taken from the tool's own message, so the test holds no copy of it. The 8 skips
  // the length of "at most ", and stoul stops at the first character that is no digit.
  ToolRun r = tool({"write", file.string(), std::string(70000, '1')});
  EXPECT_EQ(r.code, 2);
  const auto at = r.err.find("at most ");
  ASSERT_NE(at, std::string::npos) << r.err;
  const std::size_t most = std::stoul(r.err.substr(at + 8));
  EXPECT_FALSE(fs::exists(file));

  // Only the last flag is set, so a record that lost or shifted its end would read back
  // differently.
  const std::string longest = std::string(most - 1, '0') + "1";
  r = tool({"write", file.string(), longest});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(tool({"read", file.string()}).out, longest + "\n");
  EXPECT_EQ(tool({"write", file.string(), longest + "0"}).code, 2);
  // The refused write with one digit more must leave the earlier save as it was.
  EXPECT_EQ(tool({"read", file.string()}).out, longest + "\n");
}

}  // namespace
}  // namespace kt

#include "progress/save_tool.h"

#include <gtest/gtest.h>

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
  for (const char* flags : {"1100000000", "null", "empty", "1"}) {
    SCOPED_TRACE(flags);
    const ToolRun w = tool({"write", file.string(), flags});
    EXPECT_EQ(w.code, 0) << w.err;
    EXPECT_EQ(tool({"read", file.string()}).out, std::string(flags) + "\n");
  }
  ASSERT_EQ(tool({"write", file.string(), "1100000000"}).code, 0);
  EXPECT_EQ(readBytes(file), test::loadFixture("ten-first-two-unlocked.bin"));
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
  const ToolRun help = tool({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage"), std::string::npos);
}

TEST_F(SaveToolTest, ErrorsGoToStandardErrorAndChangeNothing) {
  const fs::path file = dir / "save.txt";
  for (const char* flags : {"", "102", "nul", "1 0"}) {
    const ToolRun r = tool({"write", file.string(), flags});
    EXPECT_EQ(r.code, 2) << flags;
    EXPECT_NE(r.err.find("bad FLAGS"), std::string::npos);
  }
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

  r = tool({"write", (dir / "missing" / "save.txt").string(), "1"});
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(r.err.empty());
}

}  // namespace
}  // namespace kt

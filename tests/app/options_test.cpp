/*
 * Checks how the start-up arguments become options and how a script file is read. Argument lists
 * go straight to parseAppOptions without a program name, and files made in a temporary directory
 * go to readScriptFile. Both calls report failure by a false result and put the reason in the
 * string passed to them, so the failing cases check both. Reasons are matched by a fragment, which
 * leaves the rest of the wording free to change.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/options.h"

namespace kt {
namespace {

TEST(AppOptions, ParsesEveryFlag) {
  std::string err;
  auto o = parseAppOptions({"--headless", "--data-dir", "/tmp/d", "--seed", "42", "--scene", "MainMenu", "--script",
                            "j.txt", "--seconds", "2.5", "--fullscreen", "--size", "960x720"},
                           err);
  // Stops here on a failed parse, since the lines below dereference the result.
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->fullscreen);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->scene, "MainMenu");
  EXPECT_EQ(o->script, "j.txt");
  EXPECT_DOUBLE_EQ(o->seconds, 2.5);
  EXPECT_EQ(o->width, 960);
  EXPECT_EQ(o->height, 720);
}

TEST(AppOptions, NoAdsIsOffUnlessAsked) {
  std::string err;
  // Both results are dereferenced unchecked, so an empty argument list has to parse as well.
  EXPECT_FALSE(parseAppOptions({}, err)->noAds);
  EXPECT_TRUE(parseAppOptions({"--no-ads"}, err)->noAds);
}

TEST(AppOptions, RejectsBadArgumentsWithAReason) {
  struct Case { std::vector<std::string> args; const char* reason; };
  // The whole value must be a number, hence 12x. An empty value counts as a missing one. NaN
  // compares false with both bounds, so a test for "below 0 or above 86400" alone would let it
  // through. 0x720 has the right form and fails on its range, while 960x720x3 fails on its form.
  for (const Case& c : {Case{{"--seed"}, "needs a value"}, Case{{"--seed", "-3"}, "positive"},
                        Case{{"--seed", "12x"}, "positive"}, Case{{"--seed", "0"}, "positive"},
                        Case{{"--seconds", "soon"}, "seconds"}, Case{{"--what"}, "unknown option"},
                        Case{{"--data-dir", ""}, "needs a value"}, Case{{"--seconds", "inf"}, "from 0 to 86400"},
                        Case{{"--seconds", "1e18"}, "from 0 to 86400"}, Case{{"--seconds", "nan"}, "from 0 to 86400"},
                        Case{{"--seconds", "-1"}, "from 0 to 86400"}, Case{{"--seconds", "86400.5"}, "86400"},
                        Case{{"--size", "960"}, "like 960x720"}, Case{{"--size", "960x720x3"}, "like 960x720"},
                        Case{{"--size", "0x720"}, "from 64"}, Case{{"--size", "960x99999"}, "16384"}}) {
    std::string err;
    EXPECT_FALSE(parseAppOptions(c.args, err));
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
}

// The upper bound itself is allowed; 86400.5 is refused above.
TEST(AppOptions, AcceptsADayOfSeconds) {
  std::string err;
  auto o = parseAppOptions({"--seconds", "86400"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_DOUBLE_EQ(o->seconds, 86400);
}

// Only a regular file is a script: a directory read as empty once passed as an empty script,
// and a FIFO would hang the start.
TEST(ScriptFile, OnlyARegularFileIsAScript) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("kt-script-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The unnamed stream closes at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(dir / "journey.txt") << "expect scene MainMenu\n";
  // Nothing opens this FIFO for writing, so a plain blocking open for reading would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::string text, err;
  EXPECT_TRUE(readScriptFile((dir / "journey.txt").string(), text, err)) << err;
  EXPECT_EQ(text, "expect scene MainMenu\n");
  struct Case { std::string path; const char* reason; };
  for (const Case& c : {Case{dir.string(), "not a regular file"}, Case{(dir / "fifo").string(), "not a regular file"},
                        Case{(dir / "missing.txt").string(), "No such file"}}) {
    // The string is shared by the cases; clearing it keeps an earlier reason from matching.
    err.clear();
    EXPECT_FALSE(readScriptFile(c.path, text, err)) << c.path;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kt

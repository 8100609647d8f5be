// The game's log file in the data directory: never blocked or written through by what stands in
// its place, and bounded on disk and in memory however long the game runs.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/core/engine.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
  std::ifstream f(file, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Runs `body` in a child; false if it did not end by itself within `limit`.
bool endsWithin(std::chrono::seconds limit, const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What may stand at kidstown.log, and what the error line says of it; `outside` is a file
// elsewhere that must stay untouched.
struct Obstacle {
  const char* name;
  const char* said;
  std::function<void(const fs::path& log, const fs::path& outside)> place;
};

const Obstacle kObstacles[] = {
    {"FifoWithNoReader", "a FIFO", [](const fs::path& log, const fs::path&) { ASSERT_EQ(mkfifo(log.c_str(), 0644), 0); }},
    {"LinkToAFile", "a link", [](const fs::path& log, const fs::path& outside) { fs::create_symlink(outside, log); }},
    {"DanglingLink", "a link",
     [](const fs::path& log, const fs::path& outside) { fs::create_symlink(outside.string() + ".new", log); }},
    {"HardLinkToAFile", "hard links", [](const fs::path& log, const fs::path& outside) { fs::create_hard_link(outside, log); }},
    {"Directory", "a directory", [](const fs::path& log, const fs::path&) { fs::create_directory(log); }},
};

void PrintTo(const Obstacle& o, std::ostream* out) { *out << o.name; }

class LogInThePlace : public ::testing::TestWithParam<Obstacle> {};

TEST_P(LogInThePlace, IsRefusedWithoutWaitingAndWritesNothingThrough) {
  const fs::path data = test::freshDir(), elsewhere = test::freshDir();
  const fs::path log = data / "kidstown.log", outside = elsewhere / "notes.txt";
  std::ofstream(outside) << "a parent's notes\n";
  GetParam().place(log, outside);
  const auto type = fs::symlink_status(log).type();

  ASSERT_TRUE(endsWithin(std::chrono::seconds(10), [&] { test::makeEngine(data)->log().info("started"); }))
      << "the start hung";
  {
    auto e = test::makeEngine(data);
    e->log().info("playing on");
    EXPECT_TRUE(e->log().contains("Cannot open log file " + log.string()));
    EXPECT_TRUE(e->log().contains(GetParam().said));
  }
  EXPECT_EQ(fs::symlink_status(log).type(), type);
  EXPECT_EQ(readText(outside), "a parent's notes\n");
  EXPECT_FALSE(fs::exists(outside.string() + ".new"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LogInThePlace, ::testing::ValuesIn(kObstacles),
                         [](const auto& p) { return std::string(p.param.name); });

// A reader on the FIFO would take what is written into it: nothing is.
TEST(LogInThePlace, AFifoWithAReaderGetsNothing) {
  const fs::path data = test::freshDir();
  const fs::path log = data / "kidstown.log";
  ASSERT_EQ(mkfifo(log.c_str(), 0644), 0);
  const int reader = ::open(log.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  test::makeEngine(data)->log().info("playing on");
  char buf[64];
  EXPECT_LE(::read(reader, buf, sizeof buf), 0);
  ::close(reader);
}

// Hours of play in a few seconds: the file starts over at its bound and keeps the lines before
// as ".1"; memory keeps the latest lines, which tests and scripts can still search from a mark.
TEST(LogBounds, TheFileStartsOverAndMemoryKeepsTheLatestLines) {
  const fs::path data = test::freshDir();
  const fs::path log = data / "kidstown.log", older = data / "kidstown.log.1";
  auto e = test::makeEngine(data);
  const std::string filler(90, '.');
  const std::size_t lines = 3 * Log::kRotateBytes / filler.size();
  std::size_t mark = 0;
  for (std::size_t i = 0; i < lines; ++i) {
    if (i + 1 == lines) mark = e->log().mark();
    e->log().info("line " + std::to_string(i) + " " + filler);
  }
  EXPECT_LE(fs::file_size(log), Log::kRotateBytes);
  EXPECT_LE(fs::file_size(older), Log::kRotateBytes);
  EXPECT_GE(fs::file_size(older), Log::kRotateBytes - 200);
  const std::string last = "line " + std::to_string(lines - 1) + " ";
  EXPECT_NE(readText(log).find(last), std::string::npos);
  EXPECT_EQ(readText(older).find(last), std::string::npos);

  EXPECT_LE(e->log().lines().size(), 2 * Log::kKeptLines);
  EXPECT_GE(e->log().lines().size(), Log::kKeptLines);
  EXPECT_EQ(e->log().lines().back().text.rfind(last, 0), 0u);
  EXPECT_TRUE(e->log().contains(last, mark));
  EXPECT_FALSE(e->log().contains("line 1 ", mark));
  ASSERT_EQ(e->log().since(mark).size(), 1u);
  EXPECT_EQ(e->log().mark(), mark + 1);
}

// A disk that fails every write makes the same few errors over and over: each is written once,
// then counted; every line still reaches memory.
TEST(LogBounds, ARepeatedErrorIsCountedNotWrittenAgain) {
  const fs::path data = test::freshDir();
  {
    auto e = test::makeEngine(data);
    for (int i = 0; i < 3000; ++i) {
      e->log().error("prefs: cannot save 'coins': database or disk is full");
      e->log().error("prefs: cannot save 'level" + std::to_string(i % 20) + "': database or disk is full");
      if (i % 100 == 0) e->log().info("scene loaded");
    }
    std::size_t kept = 0;
    for (const auto& l : e->log().since(0)) kept += l.text.find("'coins'") != std::string::npos;
    EXPECT_EQ(kept, std::min<std::size_t>(3000, e->log().lines().size()));
  }
  const std::string text = readText(data / "kidstown.log");
  EXPECT_EQ(occurrences(text, "'coins'"), 2u) << "the error and, at the end, its count";
  EXPECT_NE(text.find("error: prefs: cannot save 'coins': database or disk is full (repeated 2999 more times)"),
            std::string::npos);
  EXPECT_EQ(occurrences(text, "'level7'"), 2u);
  EXPECT_EQ(occurrences(text, "scene loaded"), 30u) << "information lines are all written";
}

}  // namespace
}  // namespace kt

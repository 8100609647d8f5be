#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "child_process.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/store_file.h"
#include "power_cut_vfs.h"
#include "temp_dir.h"

namespace kt {
namespace {

enum class Ending { Killed, ExitedWithoutCleanup };

class KilledWriter : public ::testing::TestWithParam<Ending> {};

// The child writes and dies the instant the last write returns: no destructor, no checkpoint.
TEST_P(KilledWriter, EveryReturnedWriteSurvives) {
  test::TempDir dir;
  const auto file = dir / "prefs.db";
  const Ending ending = GetParam();
  PreferenceStore::open(file, nullptr)->setInt("before", 1);  // also cover an existing file

  const auto child = test::runInChild([&] {
    auto store = PreferenceStore::open(file, nullptr);
    for (int i = 0; i < 50; ++i) store->setInt("coin." + std::to_string(i), i);
    store->setInt("before", 2);
    if (ending == Ending::Killed) raise(SIGKILL);
    _exit(0);
    return 0;
  });
  if (ending == Ending::Killed) {
    ASSERT_EQ(child.signal, SIGKILL);
  } else {
    ASSERT_TRUE(child.exited);
  }
  // The writes must still be in the log only, or this would not test the log.
  const std::filesystem::path wal = file.string() + "-wal";
  ASSERT_TRUE(std::filesystem::exists(wal) && std::filesystem::file_size(wal) > 0);

  std::vector<std::string> errors;
  auto store = PreferenceStore::open(file, [&](const std::string& l) { errors.push_back(l); });
  for (int i = 0; i < 50; ++i) EXPECT_EQ(store->getInt("coin." + std::to_string(i), -1), i);
  EXPECT_EQ(store->getInt("before"), 2);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Endings, KilledWriter,
                         ::testing::Values(Ending::Killed, Ending::ExitedWithoutCleanup),
                         [](const auto& p) {
                           return p.param == Ending::Killed ? "Sigkill" : "UnderscoreExit";
                         });

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string writeKey(std::size_t i) { return "write." + std::to_string(i); }

// Writes go on for 2.5 s, one every 10 ms, then the power is cut: only what was synced is left,
// and every write older than a second must be in it. After a clean close, every write is.
TEST(PowerCut, LosesAtMostTheLastSecondOfWrites) {
  test::TempDir dir, afterCut, afterClose, rightAway;
  const auto file = dir / "prefs.db";
  test::PowerCutVfs vfs;
  std::vector<std::string> errors;
  const ErrorSink sink = [&](const std::string& l) { errors.push_back(l); };
  auto store = PreferenceStore::open(file, sink);

  // A write just made is not on disk yet: the sync waits for more.
  store->setInt("first", 1);
  vfs.cutPower(dir.path(), rightAway.path());
  EXPECT_FALSE(PreferenceStore::open(rightAway / "prefs.db", sink)->hasKey("first"));

  std::vector<Clock::time_point> writtenAt;
  const auto start = Clock::now();
  while (Clock::now() - start < 2500ms) {
    store->setInt(writeKey(writtenAt.size()), 1);
    writtenAt.push_back(Clock::now());
    std::this_thread::sleep_for(10ms);
  }
  const auto cut = Clock::now();
  vfs.cutPower(dir.path(), afterCut.path());
  store.reset();
  vfs.cutPower(dir.path(), afterClose.path());

  auto survivor = PreferenceStore::open(afterCut / "prefs.db", sink);
  auto closed = PreferenceStore::open(afterClose / "prefs.db", sink);
  EXPECT_TRUE(survivor->hasKey("first"));
  std::size_t lost = 0;
  for (std::size_t i = 0; i < writtenAt.size(); ++i) {
    const auto age = std::chrono::duration_cast<std::chrono::milliseconds>(cut - writtenAt[i]);
    const bool kept = survivor->hasKey(writeKey(i));
    lost += kept ? 0 : 1;
    if (age > 1s) {
      EXPECT_TRUE(kept) << "write " << i << ", " << age.count() << " ms before the cut";
    }
    EXPECT_TRUE(closed->hasKey(writeKey(i))) << "write " << i << " lost after a clean close";
  }
  EXPECT_LT(lost, writtenAt.size() / 2) << "of " << writtenAt.size();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// 2,500 writes in one scene, 10 in each frame: the log is checkpointed when it passes its
// bound and starts over at the next pause, instead of growing by a page a write (10 MB by the
// end). The pause between frames is a few times what one sync takes on this disk now, so the
// test checks the store, not how busy the machine is.
TEST(WalBound, TheLogStaysNearItsBoundOverManyWritesInOneScene) {
  test::TempDir dir;
  const auto file = dir / "prefs.db";
  const std::filesystem::path wal = file.string() + "-wal";
  std::vector<std::string> errors;
  auto store = PreferenceStore::open(file, [&](const std::string& l) { errors.push_back(l); });
  for (int i = 0; i < 250; ++i) store->setInt("warm." + std::to_string(i % 50), i);  // about the bound
  const auto before = Clock::now();
  store->checkpoint();
  const auto oneSync = Clock::now() - before;
  if (oneSync > 400ms) GTEST_SKIP() << "one sync takes " << oneSync / 1ms << " ms on this disk now";
  const auto pause = std::max<Clock::duration>(40ms, 4 * oneSync);
  std::uintmax_t largest = 0;
  for (int i = 0; i < 2500; ++i) {
    store->setInt(i % 2 == 0 ? "coins" : "level." + std::to_string(i % 50), i);
    if (i % 10 == 9) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(wal, ec);
      if (!ec) largest = std::max(largest, size);
      std::this_thread::sleep_for(pause);
    }
  }
  EXPECT_LE(largest, 4 * static_cast<std::uintmax_t>(prefs_detail::kWalBoundBytes))
      << "with " << pause / 1ms << " ms between frames";
  EXPECT_EQ(store->getInt("coins"), 2498);
  store.reset();
  EXPECT_EQ(PreferenceStore::open(file, nullptr)->getInt("level.49"), 2499);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Writes as fast as the store takes them, with no pause at all: the log still never passes
// its bound (it grew by a page a write before, 12 MB here).
TEST(WalBound, ABurstWithoutPausesStaysWithinTheBound) {
  test::TempDir dir;
  const auto file = dir / "prefs.db";
  const std::filesystem::path wal = file.string() + "-wal";
  std::vector<std::string> errors;
  auto store = PreferenceStore::open(file, [&](const std::string& l) { errors.push_back(l); });
  std::uintmax_t largest = 0;
  for (int i = 0; i < 3000; ++i) {
    store->setInt(i % 3 == 0 ? "coins" : "level." + std::to_string(i % 40), i);
    std::error_code ec;
    const auto size = std::filesystem::file_size(wal, ec);
    if (!ec) largest = std::max(largest, size);
  }
  const auto bound = static_cast<std::uintmax_t>(prefs_detail::kWalBoundBytes);
  EXPECT_LE(largest, bound + bound / 16);
  EXPECT_GT(largest, bound / 4) << "the burst did not reach the bound: it tests nothing";
  store.reset();
  auto reopened = PreferenceStore::open(file, nullptr);
  EXPECT_EQ(reopened->getInt("coins"), 2997);
  EXPECT_EQ(reopened->getInt("level.39"), 2999);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace kt

#include <gtest/gtest.h>

#include <csignal>

#include "child_process.h"
#include "platform/prefs/preference_store.h"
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

}  // namespace
}  // namespace kt

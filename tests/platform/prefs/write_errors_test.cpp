#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "child_process.h"
#include "platform/prefs/preference_store.h"
#include "temp_dir.h"

namespace kt {
namespace {

// A file size limit makes writes fail as on a full disk; it is set in a child so the test
// runner keeps its own limits.
TEST(WriteErrors, AFullDiskIsReportedAndTheStoreKeepsWorking) {
  test::TempDir dir;
  const auto file = dir / "prefs.db";
  const auto child = test::runInChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> errors;
    auto store = PreferenceStore::open(file, [&](const std::string& l) { errors.push_back(l); });
    store->setInt("kept", 7);
    store->checkpoint();

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit original = limit;
    limit.rlim_cur = 64 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    std::string failedKey;
    for (int i = 0; i < 1000 && errors.empty(); ++i) {
      failedKey = "filler." + std::to_string(i) + std::string(200, 'f');
      store->setInt(failedKey, i);
    }
    int code = 0;
    if (errors.empty()) code |= 1;
    if (store->hasKey(failedKey) || store->getInt(failedKey, -5) != -5) code |= 2;
    if (store->getInt("kept") != 7) code |= 4;

    setrlimit(RLIMIT_FSIZE, &original);
    const std::size_t errorsBefore = errors.size();
    store->setInt("after", 1);
    if (store->getInt("after") != 1 || errors.size() != errorsBefore) code |= 8;
    return code;
  });
  ASSERT_TRUE(child.exited) << "signal " << child.signal;
  EXPECT_EQ(child.exitCode, 0);
}

}  // namespace
}  // namespace kt

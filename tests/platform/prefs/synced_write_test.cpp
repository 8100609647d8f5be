#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"
#include "power_cut_vfs.h"
#include "temp_dir.h"

namespace kt {
namespace {

// A synced write is on disk when it returns, with every write before it; the writes after it
// are plain ones again, left to the helper thread.
TEST(PowerCut, ASyncedWriteIsOnDiskWhenItReturns) {
  test::TempDir dir, afterSynced, afterPlain;
  const auto file = dir / "prefs.db";
  test::PowerCutVfs vfs;
  std::vector<std::string> errors;
  const ErrorSink sink = [&](const std::string& l) { errors.push_back(l); };
  auto store = PreferenceStore::open(file, sink);
  store->setInt("isGoingToGround", 1);
  store->setIntSynced("coins", 300);
  vfs.cutPower(dir.path(), afterSynced.path());
  auto cut = PreferenceStore::open(afterSynced / "prefs.db", sink);
  EXPECT_EQ(cut->getInt("coins", -1), 300);
  EXPECT_EQ(cut->getInt("isGoingToGround", -1), 1);

  store->setInt("Level", 4);
  vfs.cutPower(dir.path(), afterPlain.path());
  EXPECT_FALSE(PreferenceStore::open(afterPlain / "prefs.db", sink)->hasKey("Level"));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(SyncedWrite, AnInMemoryStoreTakesItAsAPlainWrite) {
  auto store = PreferenceStore::inMemory();
  store->setIntSynced("coins", 7);
  EXPECT_EQ(store->getInt("coins"), 7);
}

}  // namespace
}  // namespace kt

/*
 * Checks the preference store for its values, its file and its error reports. The tests of plain
 * values use a store in memory; the StoreFile tests work in a temporary folder, where they close
 * and reopen the file, open it twice, or lock and damage it through a separate SQLite connection.
 * Stores from open() send their error lines to the fixture's list, which the tests inspect at the
 * end.
 */
#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <thread>

#include "temp_dir.h"

namespace kt {
namespace {

using namespace std::string_literals;

struct StoreFile : ::testing::Test {
  test::TempDir dir;
  // Built from dir, so it must be declared after it. A test may change the path before its first
  // open().
  std::filesystem::path file = dir / "prefs.db";
  std::vector<std::string> errors;
  // Captures the fixture itself, so a store must not outlive it; the tests keep theirs in local
  // variables.
  ErrorSink sink = [this](const std::string& line) { errors.push_back(line); };
  std::unique_ptr<PreferenceStore> open() { return PreferenceStore::open(file, sink); }
};

TEST(PreferenceStoreValues, UnknownKeysGiveTheFallback) {
  auto store = PreferenceStore::inMemory();
  EXPECT_EQ(store->getInt("never.written"), 0);
  EXPECT_EQ(store->getInt("never.written", -7), -7);
  EXPECT_FALSE(store->hasKey("never.written"));
}

TEST(PreferenceStoreValues, SetOverwriteAndDelete) {
  auto store = PreferenceStore::inMemory();
  store->setInt("coins", 5);
  store->setInt("coins", 9);
  // The two ends of the int range must come back unchanged, without being narrowed or taken for a
  // missing value.
  store->setInt("min", INT_MIN);
  store->setInt("max", INT_MAX);
  store->setInt("zero", 0);
  EXPECT_EQ(store->getInt("coins"), 9);
  EXPECT_EQ(store->getInt("min", 1), INT_MIN);
  EXPECT_EQ(store->getInt("max"), INT_MAX);
  EXPECT_TRUE(store->hasKey("zero"));  // a stored 0 is not the same as no value
  EXPECT_EQ(store->getInt("zero", 4), 0);

  store->deleteKey("coins");
  // Deleting a key that was never stored must do nothing and leave the others alone.
  store->deleteKey("not.there");
  EXPECT_FALSE(store->hasKey("coins"));
  EXPECT_EQ(store->getInt("coins", 3), 3);
  EXPECT_TRUE(store->hasKey("max"));

  store->deleteAll();
  EXPECT_TRUE(store->all().empty());
  // Writing again shows that deleteAll removes the values but leaves the store usable.
  store->setInt("coins", 1);
  EXPECT_EQ(store->getInt("coins"), 1);
}

TEST(PreferenceStoreValues, AllIsSortedByKey) {
  auto store = PreferenceStore::inMemory();
  // Stored out of order on purpose, so a list in order of insertion would fail.
  store->setInt("b", 2);
  store->setInt("a", 1);
  store->setInt("c.x", 3);
  const std::vector<std::pair<std::string, int>> expected{{"a", 1}, {"b", 2}, {"c.x", 3}};
  EXPECT_EQ(store->all(), expected);
}

// Keys are data: none may change the SQL or collide with another key.
const std::vector<std::string> kAwkwardKeys = {
    ""s,
    "'"s,
    "\""s,
    "'; DROP TABLE prefs; --"s,
    "\" OR 1=1 --"s,
    "?1"s,
    "%s%n"s,
    "with spaces and\ttab\nnewline"s,
    "ünïcødé.车.🚗"s,
    "a"s,
    "a\0b"s,  // embedded zero byte must not cut the key to "a"
    "\xff\xfe not utf-8"s,
    std::string(10000, 'k'),
};

TEST_F(StoreFile, AwkwardKeysAreKeptApartAndSurviveAReopen) {
  {
    // The inner block closes this store before the next open, so the values checked below have to
    // come from the file.
    auto store = open();
    for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) {
      // Each key gets its own value, starting at 100. A mix-up of two keys shows as a wrong
      // number, and none equals the fallback of 0.
      store->setInt(kAwkwardKeys[i], static_cast<int>(i) + 100);
    }
  }
  auto store = open();
  for (std::size_t i = 0; i < kAwkwardKeys.size(); ++i) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(store->hasKey(kAwkwardKeys[i]));
    EXPECT_EQ(store->getInt(kAwkwardKeys[i]), static_cast<int>(i) + 100);
  }
  // Two keys merged into one would make this count too small.
  EXPECT_EQ(store->all().size(), kAwkwardKeys.size());
  EXPECT_EQ(store->getInt(std::string_view{}), 100);  // a null view is the empty key, not NULL
  // The two keys differ only from the zero byte on, so a delete that stopped there would take
  // both.
  store->deleteKey("a"s);
  EXPECT_TRUE(store->hasKey("a\0b"s));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoreFile, ValuesSurviveAReopenAndCheckpoints) {
  {
    auto store = open();
    store->setInt("coins", 12);
    store->checkpoint();
    store->setInt("unlocked.puzzle", 1);  // after the checkpoint: only in the log
    store->setInt("gone", 1);
    store->deleteKey("gone");
  }
  auto store = open();
  EXPECT_EQ(store->getInt("coins"), 12);
  EXPECT_EQ(store->getInt("unlocked.puzzle"), 1);
  EXPECT_FALSE(store->hasKey("gone"));
  EXPECT_TRUE(errors.empty());
  // A clean close checkpoints and leaves no log behind.
  store.reset();
  const std::filesystem::path wal = file.string() + "-wal";
  EXPECT_FALSE(std::filesystem::exists(wal) && std::filesystem::file_size(wal) > 0);
}

TEST_F(StoreFile, CreatesMissingParentFolders) {
  file = dir / "a" / "b" / "prefs.db";
  // The temporary store is destroyed at the end of the statement, so the next line reads the value
  // from disk.
  open()->setInt("k", 1);
  EXPECT_EQ(open()->getInt("k"), 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(StoreFile, TwoOpenersShareTheFile) {
  auto first = open();
  auto second = open();
  first->setInt("k", 1);
  // Each store must see what the other wrote last, so neither may answer from a copy it read
  // earlier.
  EXPECT_EQ(second->getInt("k"), 1);
  second->setInt("k", 2);
  EXPECT_EQ(first->getInt("k"), 2);
  EXPECT_TRUE(errors.empty());
}

TEST_F(StoreFile, AWriteWaitsForAnotherWriterInsteadOfFailing) {
  auto store = open();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Takes the write lock at once, without writing anything, so the store's next write finds the
  // file busy.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  // Starts while the lock is held and has to wait for up to about 300 ms. A write that gave up
  // would leave an error and no value.
  store->setInt("k", 5);
  // The thread uses the other connection, so it must finish before that is closed.
  release.join();
  sqlite3_close(other);
  EXPECT_EQ(store->getInt("k"), 5);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoreFile, AReadErrorIsReportedAndGivesTheFallback) {
  auto store = open();
  store->setInt("k", 5);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Removes the table beneath the open store, so that each of the four calls below fails inside
  // SQLite.
  ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  EXPECT_EQ(store->getInt("k", 8), 8);
  EXPECT_FALSE(store->hasKey("k"));
  store->setInt("k", 1);
  EXPECT_TRUE(store->all().empty());
  // One line for each failed call: getInt, hasKey, setInt and all. The first comes from getInt and
  // must name both the file and the key.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("prefs.db"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("'k'"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace kt

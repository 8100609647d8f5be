#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "child_process.h"
#include "platform/prefs/preference_store.h"
#include "temp_dir.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

// Writes a healthy store with enough keys to span several pages, then closes it.
void writeHealthyStore(const fs::path& file) {
  auto store = PreferenceStore::open(file, nullptr);
  for (int i = 0; i < 400; ++i) store->setInt("progress.level." + std::to_string(i) + std::string(40, 'x'), i);
}

void runSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

struct BadStore {
  const char* name;
  std::function<void(const fs::path&)> make;
};

const BadStore kBadStores[] = {
    {"RandomBytes",
     [](const fs::path& f) {
       std::mt19937 rng(7);
       std::string bytes(8192, '\0');
       for (char& c : bytes) c = static_cast<char>(rng());
       test::writeBytes(f, bytes);
     }},
    {"TruncatedHeader",
     [](const fs::path& f) {
       writeHealthyStore(f);
       test::writeBytes(f, test::readBytes(f).substr(0, 60));
     }},
    {"TruncatedBody",
     [](const fs::path& f) {
       writeHealthyStore(f);
       const std::string bytes = test::readBytes(f);
       test::writeBytes(f, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"DamagedPage",
     [](const fs::path& f) {
       writeHealthyStore(f);
       std::string bytes = test::readBytes(f);
       for (std::size_t i = 4096 + 8; i < 4096 + 600 && i < bytes.size(); ++i) bytes[i] = '\x5a';
       test::writeBytes(f, bytes);
     }},
    {"TextFile", [](const fs::path& f) { test::writeBytes(f, "volume=3\ncoins=12\n"); }},
    {"Directory",
     [](const fs::path& f) {
       fs::create_directory(f);
       test::writeBytes(f / "inside.txt", "keep me");
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& f) { runSql(f, "CREATE TABLE scores(name TEXT, points INT)"); }},
    {"UnknownLayoutVersion",
     [](const fs::path& f) {
       writeHealthyStore(f);
       runSql(f, "PRAGMA user_version = 99");
     }},
};

void PrintTo(const BadStore& bad, std::ostream* out) { *out << bad.name; }

class BrokenStore : public ::testing::TestWithParam<BadStore> {};

TEST_P(BrokenStore, IsKeptAsideReportedOnceAndAFreshStoreWorks) {
  test::TempDir dir;
  const auto file = dir / "prefs.db";
  GetParam().make(file);
  const bool wasDirectory = fs::is_directory(file);
  const std::string original = wasDirectory ? "" : test::readBytes(file);

  std::vector<std::string> errors;
  const ErrorSink sink = [&](const std::string& line) { errors.push_back(line); };
  auto store = PreferenceStore::open(file, sink);

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("kept it as"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find('\n'), std::string::npos);

  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
  if (wasDirectory) {
    EXPECT_EQ(test::readBytes(aside[0] / "inside.txt"), "keep me");
  } else {
    EXPECT_EQ(test::readBytes(aside[0]), original);
  }

  EXPECT_EQ(store->getInt("progress.level.1" + std::string(40, 'x'), -1), -1);
  store->setInt("coins", 3);
  store.reset();
  EXPECT_EQ(PreferenceStore::open(file, sink)->getInt("coins"), 3);
  EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenStore, ::testing::ValuesIn(kBadStores),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(StoreLocation, AnEmptyFileIsAnEmptyStore) {
  test::TempDir dir;
  test::writeBytes(dir / "prefs.db", "");
  std::vector<std::string> errors;
  auto store = PreferenceStore::open(dir / "prefs.db", [&](const std::string& l) { errors.push_back(l); });
  store->setInt("k", 1);
  EXPECT_EQ(store->getInt("k"), 1);
  EXPECT_TRUE(errors.empty());
}

void expectMemoryFallback(const std::vector<std::string>& errors, PreferenceStore& store) {
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("in-memory"), std::string::npos) << errors[0];
  store.setInt("coins", 4);
  EXPECT_EQ(store.getInt("coins"), 4);
}

TEST(StoreLocation, AnUnwritablePlaceFallsBackToMemory) {
  // Nothing can be created under /proc, not even by root.
  const fs::path file = "/proc/self/kt-prefs-test/prefs.db";
  std::vector<std::string> errors;
  auto store = PreferenceStore::open(file, [&](const std::string& l) { errors.push_back(l); });
  EXPECT_NE(errors.at(0).find(file.string()), std::string::npos) << errors[0];
  expectMemoryFallback(errors, *store);
}

// Read-only folders: one empty, one holding a healthy store that must stay untouched.
// Run as an unprivileged user in a child, because root may write anywhere.
TEST(StoreLocation, AReadOnlyFolderFallsBackToMemoryAndKeepsTheFile) {
  test::TempDir dir;
  fs::permissions(dir.path(), fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
  const auto empty = dir / "empty";
  const auto full = dir / "full";
  fs::create_directory(empty);
  fs::create_directory(full);
  writeHealthyStore(full / "prefs.db");
  const std::string before = test::readBytes(full / "prefs.db");
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(empty, readOnly);
  fs::permissions(full, readOnly);

  const auto child = test::runInChild([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    int code = 0;
    for (const auto& folder : {empty, full}) {
      std::vector<std::string> errors;
      auto store = PreferenceStore::open(folder / "prefs.db",
                                         [&](const std::string& l) { errors.push_back(l); });
      if (errors.size() != 1 || errors[0].find("in-memory") == std::string::npos) code |= 1;
      store->setInt("coins", 4);
      if (store->getInt("coins") != 4) code |= 2;
    }
    if (fs::exists(empty / "prefs.db")) code |= 4;
    return code;
  });
  ASSERT_TRUE(child.exited);
  if (child.exitCode == 10) GTEST_SKIP() << "cannot drop root rights here";
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(test::readBytes(full / "prefs.db"), before);
}

}  // namespace
}  // namespace kt

/*
 * Checks what PreferenceStore::open does when it cannot use the file it is given, in two groups.
 * Files with unusable contents, built by kBadStores, must be moved aside byte for byte and
 * replaced by a fresh store that works. A place that is merely obstructed, set up by kObstacles,
 * must stay untouched while the store runs in memory, and must open normally once the obstacle is
 * gone. Both groups collect reports through the error sink and expect exactly one. The second
 * group opens the store in a child process, because dropped user rights or a file size limit would
 * otherwise stick to the test runner.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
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
  // The padding makes each key 56 to 58 characters long, so the 400 keys alone hold about 23,000
  // bytes. The cases that cut or overwrite the file need that much to have something to damage
  // behind the header.
  for (int i = 0; i < 400; ++i) store->setInt("progress.level." + std::to_string(i) + std::string(40, 'x'), i);
}

// Opening creates the file when it is absent, which the AnotherProgramsDatabase case relies on.
// Closing before returning lets the test read the finished bytes straight from the file.
void runSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// One way to spoil a store. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. The function gets a path in a fresh folder where
// nothing exists yet.
struct BadStore {
  const char* name;
  std::function<void(const fs::path&)> make;
};

const BadStore kBadStores[] = {
    {"RandomBytes",
     [](const fs::path& f) {
       // The fixed seed gives the same bytes on every run, so a failure can be repeated.
       std::mt19937 rng(7);
       std::string bytes(8192, '\0');
       for (char& c : bytes) c = static_cast<char>(rng());
       test::writeBytes(f, bytes);
     }},
    {"TruncatedHeader",
     [](const fs::path& f) {
       writeHealthyStore(f);
       // An SQLite file starts with a 100-byte header, so 60 bytes leave even that incomplete.
       test::writeBytes(f, test::readBytes(f).substr(0, 60));
     }},
    {"TruncatedBody",
     [](const fs::path& f) {
       writeHealthyStore(f);
       const std::string bytes = test::readBytes(f);
       // The header survives but the later pages are gone. The extra 100 bytes make the cut fall
       // inside a page: with 4096-byte pages, a file of 40960 bytes is cut to 20580, which is five
       // pages and 100 bytes.
       test::writeBytes(f, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"LastByteCut",
     [](const fs::path& f) {
       writeHealthyStore(f);
       const std::string bytes = test::readBytes(f);
       // The smallest possible cut: everything but the end of the last page is intact, and only
       // the length stops being a whole number of pages.
       test::writeBytes(f, bytes.substr(0, bytes.size() - 1));
     }},
    {"DamagedPage",
     [](const fs::path& f) {
       writeHealthyStore(f);
       std::string bytes = test::readBytes(f);
       // Overwrites bytes 4104 to 4695 and leaves the start of the file alone, so the header still
       // looks right and the damage shows only when the pages behind it are examined. The size
       // check keeps the loop inside a shorter file.
       for (std::size_t i = 4096 + 8; i < 4096 + 600 && i < bytes.size(); ++i) bytes[i] = '\x5a';
       test::writeBytes(f, bytes);
     }},
    {"TextFile", [](const fs::path& f) { test::writeBytes(f, "volume=3\ncoins=12\n"); }},
    {"AnotherProgramsDatabase",
     [](const fs::path& f) { runSql(f, "CREATE TABLE scores(name TEXT, points INT)"); }},
    {"UnknownLayoutVersion",
     [](const fs::path& f) {
       writeHealthyStore(f);
       // The data stays readable and SQLite finds nothing wrong; only the version number kept in
       // the header differs.
       runSql(f, "PRAGMA user_version = 99");
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it, failures would show the parameter as raw bytes.
void PrintTo(const BadStore& bad, std::ostream* out) { *out << bad.name; }

class BrokenStore : public ::testing::TestWithParam<BadStore> {};

TEST_P(BrokenStore, IsKeptAsideReportedOnceAndAFreshStoreWorks) {
  test::TempDir dir;
  const auto file = dir / "prefs.db";
  GetParam().make(file);
  // Must be read before the store is opened, since opening moves this file away and puts a new one
  // in its place.
  const std::string original = test::readBytes(file);

  std::vector<std::string> errors;
  const ErrorSink sink = [&](const std::string& line) { errors.push_back(line); };
  auto store = PreferenceStore::open(file, sink);

  // Fatal on purpose, because the checks below index the first report.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("kept it as"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find('\n'), std::string::npos);

  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The rest of the name is left open and is compared with the report instead.
    if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
  EXPECT_EQ(test::readBytes(aside[0]), original);

  // The stores made by writeHealthyStore held the value 1 under this key, so getting the fallback
  // shows that nothing was carried over from the old file.
  EXPECT_EQ(store->getInt("progress.level.1" + std::string(40, 'x'), -1), -1);
  store->setInt("coins", 3);
  // Closes the store before the same file is opened again, so the value 3 has to come from disk.
  // The error count must still be 1 after that, which shows the replacement file is accepted as
  // healthy.
  store.reset();
  EXPECT_EQ(PreferenceStore::open(file, sink)->getInt("coins"), 3);
  EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenStore, ::testing::ValuesIn(kBadStores),
                         [](const auto& p) { return std::string(p.param.name); });

// SQLite takes a file of zero bytes for a new database, so this must count as neither damage nor a
// reason for a report.
TEST(StoreLocation, AnEmptyFileIsAnEmptyStore) {
  test::TempDir dir;
  test::writeBytes(dir / "prefs.db", "");
  std::vector<std::string> errors;
  auto store = PreferenceStore::open(dir / "prefs.db", [&](const std::string& l) { errors.push_back(l); });
  store->setInt("k", 1);
  EXPECT_EQ(store->getInt("k"), 1);
  EXPECT_TRUE(errors.empty());
}

// The fatal check leaves only this helper, not the calling test; it guards the index on the next
// line.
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
  // at() throws when there was no report, which fails the test instead of reading past the end of
  // an empty vector.
  EXPECT_NE(errors.at(0).find(file.string()), std::string::npos) << errors[0];
  expectMemoryFallback(errors, *store);
}

// What stands between the game and a healthy file (coins 250), set up by the parent; the child
// opens the store after `limit`, as an unprivileged user where rights matter (root may write
// anywhere). None of it is damage: the file must stay as it is, its values show where it can
// be read, and it works again once the obstacle is gone.
struct Obstacle {
  const char* name;
  // Decides whether a filled store exists before the obstacle goes up, and so whether 250 or the
  // fallback is expected after it is gone.
  bool healthyFile;
  // Whether the child, while obstructed, must still see the 250 from the file. Without it the
  // child must get its fallback of -1.
  bool valuesShow;
  bool dropRights;
  // Both of these run in the parent and may be null. The limit below runs in the child just before
  // the store opens, may also be null, and returns false when it could not be set.
  std::function<void(const fs::path& folder, const fs::path& file)> block;
  std::function<void(const fs::path& folder, const fs::path& file)> unblock;
  std::function<bool()> limit;
};

constexpr auto kOpenFolder = fs::perms::all;
// Entries can be listed and opened but not created, renamed or removed, which also rules out the
// helper files SQLite puts beside a database.
constexpr auto kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr uid_t kNobody = 65534;

// The file belongs to the user the child becomes, so only its mode bits and the folder's count.
void handToChild(const fs::path& file, fs::perms mode) {
  // Only root can give a file away. When the tests run as an ordinary user the child stays that
  // same user, who already owns the file.
  if (geteuid() == 0 && chown(file.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "chown failed";
  fs::permissions(file, mode);
}

const Obstacle kObstacles[] = {
    {"DirectoryInItsPlace", false, false, false,
     [](const fs::path&, const fs::path& file) {
       fs::create_directory(file);
       // The file inside keeps the folder from being empty, so a plain remove of the path cannot
       // succeed.
       test::writeBytes(file / "inside.txt", "keep me");
     },
     [](const fs::path&, const fs::path& file) { fs::remove_all(file); }, nullptr},
    {"WriteProtectedFile", true, true, true,
     [](const fs::path& folder, const fs::path& file) {
       // The folder is opened wide so that the file's own mode is the only obstacle. The
       // UnreadableFile case does the same.
       fs::permissions(folder, kOpenFolder);
       handToChild(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     [](const fs::path&, const fs::path& file) { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); },
     nullptr},
    {"UnreadableFile", true, false, true,
     [](const fs::path& folder, const fs::path& file) {
       fs::permissions(folder, kOpenFolder);
       handToChild(file, fs::perms::none);
     },
     [](const fs::path&, const fs::path& file) { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); },
     nullptr},
    {"ReadOnlyFolder", true, true, true,
     [](const fs::path& folder, const fs::path& file) {
       // The reverse of the two cases above: the file itself is writable and only its folder is
       // not.
       handToChild(file, fs::perms::owner_read | fs::perms::owner_write);
       fs::permissions(folder, kReadOnlyFolder);
     },
     [](const fs::path& folder, const fs::path&) { fs::permissions(folder, kOpenFolder); }, nullptr},
    {"ReadOnlyEmptyFolder", false, false, true,
     [](const fs::path& folder, const fs::path&) { fs::permissions(folder, kReadOnlyFolder); },
     [](const fs::path& folder, const fs::path&) { fs::permissions(folder, kOpenFolder); }, nullptr},
    // A file size limit fails every write that grows a file, as a full disk does; SQLite then
    // cannot even make the log's shared-memory index.
    {"FullDisk", true, true, false, nullptr, nullptr,
     [] {
       // By default this signal ends the process at the first write past the limit. When it is
       // ignored, the write fails with an error that the store can handle.
       std::signal(SIGXFSZ, SIG_IGN);
       rlimit limit{};
       getrlimit(RLIMIT_FSIZE, &limit);
       // Lowers only the soft limit and keeps the hard one that was just read, which an
       // unprivileged process is allowed to do.
       limit.rlim_cur = 0;
       return setrlimit(RLIMIT_FSIZE, &limit) == 0;
     }},
};

void PrintTo(const Obstacle& o, std::ostream* out) { *out << o.name; }

// Every entry in the folder with the size and a hash of its bytes. Opening may leave an empty
// log behind, and the log's shared-memory index is rebuilt on every open; they hold no data.
std::map<std::string, std::string> contents(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      out[name] = "directory";
      continue;
    }
    const std::string bytes = test::readBytes(entry.path());
    // A log that holds bytes is kept in the listing, so a store that left data in it would show up
    // as a change.
    if (name.ends_with("-shm") || (bytes.empty() && name.ends_with("-wal"))) continue;
    // The hash is compared only within one run of the program, which is all that std::hash
    // promises to keep stable.
    out[name] = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return out;
}

class ObstructedStore : public ::testing::TestWithParam<Obstacle> {};

TEST_P(ObstructedStore, RunsInMemoryOverTheUntouchedFileAndTriesItAgainNextTime) {
  const Obstacle& o = GetParam();
  test::TempDir dir;
  // The temporary folder is created for its owner alone; a child running as another user needs the
  // execute bit to reach anything below it.
  fs::permissions(dir.path(), kReadOnlyFolder | fs::perms::owner_write);
  const auto folder = dir / "data";
  const auto file = folder / "prefs.db";
  fs::create_directory(folder);
  if (o.healthyFile) {
    writeHealthyStore(file);
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the obstacle goes up and the listing is taken.
    PreferenceStore::open(file, nullptr)->setInt("coins", 250);
  }
  if (o.block) o.block(folder, file);
  auto before = contents(folder);  // read as root, whatever the modes

  const auto child = test::runInChild([&] {
    // The group must change first, because after setuid the process no longer has the right to
    // change it. Codes 100 and 101 mean the setup failed and lie above 15, the highest sum of the
    // check bits below.
    if (o.dropRights && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 100;
    if (o.limit && !o.limit()) return 101;
    std::vector<std::string> errors;
    auto store = PreferenceStore::open(file, [&](const std::string& l) { errors.push_back(l); });
    int code = 0;
    if (errors.size() != 1 || errors[0].find("in-memory") == std::string::npos ||
        errors[0].find("left as it is") == std::string::npos || errors[0].find(file.string()) == std::string::npos) {
      code |= 1;
    }
    if (store->getInt("coins", -1) != (o.valuesShow ? 250 : -1)) code |= 2;
    store->setInt("coins", 9);
    if (store->getInt("coins") != 9) code |= 4;
    // Closing comes before the last count, so a report made while closing is caught too.
    store.reset();
    if (errors.size() != 1) code |= 8;
    for (const auto& line : errors) std::fprintf(stderr, "child: %s\n", line.c_str());
    return code;
  });
  ASSERT_TRUE(child.exited) << "signal " << child.signal;
  if (child.exitCode == 100) GTEST_SKIP() << "cannot drop root rights here";
  ASSERT_NE(child.exitCode, 101) << "cannot limit the file size";
  // The code is a sum of bits: 5, for example, means that the report and the memory writes were
  // both wrong.
  EXPECT_EQ(child.exitCode, 0) << "1: report, 2: values shown, 4: memory writes, 8: later reports";

  EXPECT_EQ(contents(folder), before);

  // FullDisk has nothing to undo, since its limit ended with the child.
  if (o.unblock) o.unblock(folder, file);

  std::vector<std::string> errors;
  auto store = PreferenceStore::open(file, [&](const std::string& l) { errors.push_back(l); });
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Getting 250 and not 9 shows that the value set in memory was never written back to the file.
  EXPECT_EQ(store->getInt("coins", -1), o.healthyFile ? 250 : -1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ObstructedStore, ::testing::ValuesIn(kObstacles),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kt

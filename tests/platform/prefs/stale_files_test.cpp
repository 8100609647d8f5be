// What an earlier start may leave next to the store (a read-only shared-memory index) and what
// may stand in its place (a link): neither stops the store from saving, and no link is followed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "child_process.h"
#include "platform/prefs/preference_store.h"
#include "temp_dir.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr int kCannotDropRights = 100;
constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto kReadWrite = kReadOnly | fs::perms::owner_write;

fs::path shmOf(const fs::path& file) { return file.string() + "-shm"; }

// A leftover index as SQLite keeps it between runs (an empty one SQLite would mend itself).
void leaveIndex(const fs::path& file) { test::writeBytes(shmOf(file), std::string(32768, '\0')); }

bool writable(const fs::path& file) {
  return (fs::status(file).permissions() & fs::perms::owner_write) != fs::perms::none;
}

// A folder an unprivileged child may write in, holding a store with coins 250.
struct SharedFolder {
  test::TempDir dir;
  fs::path folder = dir / "data";
  fs::path file = folder / "prefs.db";
  SharedFolder() {
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    PreferenceStore::open(file, nullptr)->setInt("coins", 250);
  }
  void give(const fs::path& p, uid_t owner, fs::perms mode) const {
    if (chown(p.c_str(), owner, owner) != 0) ADD_FAILURE() << "chown " << p;
    fs::permissions(p, mode);
  }
};

// Opens the store as the unprivileged user, saves coins 9 and reads them back after a reopen.
// Exit code: 0 saved, 1 an error was reported, 2 the value was lost.
int saveAsNobody(const fs::path& file) {
  return test::runInChild([&] {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return kCannotDropRights;
    int code = 0;
    auto report = [&](const std::string& l) {
      std::fprintf(stderr, "child: %s\n", l.c_str());
      code |= 1;
    };
    PreferenceStore::open(file, report)->setInt("coins", 9);
    if (PreferenceStore::open(file, report)->getInt("coins") != 9) code |= 2;
    return code;
  }).exitCode;
}

// SQLite gives a new log and index the mode of their file, so a start on a write-protected store
// leaves them read-only. Root may write to any file, so only an unprivileged user sees writes
// fail on it; the cases stage what such a start leaves and run the next start as that user.
struct StaleIndexCase {
  const char* name;
  std::function<void(const SharedFolder&)> stage;
};

const StaleIndexCase kStaleIndexes[] = {
    {"LeftByAWriteProtectedStart",
     [](const SharedFolder& f) {
       f.give(f.file, kNobody, kReadOnly);
       test::runInChild([&] {
         if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return kCannotDropRights;
         return PreferenceStore::open(f.file, nullptr)->getInt("coins") == 250 ? 0 : 1;
       });
       EXPECT_TRUE(fs::exists(shmOf(f.file)));
       EXPECT_FALSE(writable(shmOf(f.file)));
       fs::permissions(f.file, kReadWrite);
     }},
    {"OfAnotherUser",  // not ours to change: removed
     [](const SharedFolder& f) {
       f.give(f.file, kNobody, kReadWrite);
       leaveIndex(f.file);
       f.give(shmOf(f.file), 0, kReadOnly);
     }},
};

void PrintTo(const StaleIndexCase& s, std::ostream* out) { *out << s.name; }

class ReadOnlyIndex : public ::testing::TestWithParam<StaleIndexCase> {};

TEST_P(ReadOnlyIndex, DoesNotStopTheNextStartFromSaving) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to set up files of two users";
  SharedFolder f;
  GetParam().stage(f);
  const int code = saveAsNobody(f.file);
  if (code == kCannotDropRights) GTEST_SKIP() << "cannot drop root rights here";
  EXPECT_EQ(code, 0) << "1: an error was reported, 2: the value was lost";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlyIndex, ::testing::ValuesIn(kStaleIndexes),
                         [](const auto& p) { return std::string(p.param.name); });

// What any user can see: the index left read-only is writable again once the store is open.
TEST(StaleIndex, IsMadeWritableWhenTheStoreOpens) {
  test::TempDir dir;
  const auto file = dir / "prefs.db";
  PreferenceStore::open(file, nullptr)->setInt("coins", 250);
  leaveIndex(file);
  fs::permissions(shmOf(file), kReadOnly);
  std::vector<std::string> errors;
  auto store = PreferenceStore::open(file, [&](const std::string& l) { errors.push_back(l); });
  EXPECT_EQ(store->getInt("coins"), 250);
  ASSERT_TRUE(fs::exists(shmOf(file)));
  EXPECT_TRUE(writable(shmOf(file)));
  store->setInt("coins", 9);
  store.reset();
  EXPECT_EQ(PreferenceStore::open(file, nullptr)->getInt("coins"), 9);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A link in the store's place is left as it is and nothing is written where it points: the
// store runs in memory, as for any other obstacle.
TEST(LinkInItsPlace, IsNotFollowed) {
  struct Case {
    const char* name;
    bool targetExists;
  };
  for (const Case c : {Case{"dangling", false}, Case{"to a store elsewhere", true}}) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const auto elsewhere = dir / "elsewhere";
    fs::create_directory(elsewhere);
    const auto target = elsewhere / "target.db";
    if (c.targetExists) PreferenceStore::open(target, nullptr)->setInt("coins", 250);
    const std::string before = test::readBytes(target);
    const auto link = dir / "prefs.db";
    fs::create_symlink(target, link);

    std::vector<std::string> errors;
    auto store = PreferenceStore::open(link, [&](const std::string& l) { errors.push_back(l); });
    store->setInt("coins", 9);
    EXPECT_EQ(store->getInt("coins"), 9);
    store.reset();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("link"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("in-memory"), std::string::npos) << errors[0];
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::exists(target), c.targetExists);
    EXPECT_EQ(test::readBytes(target), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), c.targetExists ? 1 : 0);
  }
}

}  // namespace
}  // namespace kt

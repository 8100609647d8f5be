// A save whose last step, the sync of its directory after the rename, fails: the new file is in
// place, so it counts as saved and the purchase goes through. Its own program, since it stands
// in for the C library's fsync.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/prefs/preference_store.h"
#include "progress/data_management.h"
#include "progress/progress_service.h"
#include "progress/save_file.h"
#include "tests/platform/core/test_engine.h"

namespace {
bool failDirectorySyncs = false;
}

// Every fsync of this program comes here: a directory's fails while asked to.
extern "C" int fsync(int fd) {
  struct stat st {};
  if (failDirectorySyncs && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace kt {
namespace {

struct FailingDirectorySync {
  FailingDirectorySync() { failDirectorySyncs = true; }
  ~FailingDirectorySync() { failDirectorySyncs = false; }
};

TEST(DirectorySync, AFailureAfterTheRenameCountsAsSaved) {
  const auto dir = test::freshDir();
  std::string error;
  {
    FailingDirectorySync failing;
    EXPECT_TRUE(writeFileAtomically(dir / "file", std::vector<std::uint8_t>{1, 2}, error));
  }
  EXPECT_NE(error.find("cannot sync directory"), std::string::npos) << error;
  EXPECT_EQ(std::filesystem::file_size(dir / "file"), 2u);
}

TEST(DirectorySync, APurchaseWhoseDirectorySyncFailsTakesTheCoinsAndKeepsTheUnlock) {
  const auto dir = test::freshDir();
  auto e = test::makeEngine(dir);
  e->registerScene("Splash", [](Scene& s) {
    s.create("DataManagement").add<DataManagement>().playerData.levels.assign(level::kCount, {});
  });
  e->loadSceneNow("Splash");
  e->tick(test::kFrame);
  ProgressService progress(*e);
  progress.earn(800);
  PlayerData data = *DataManagement::instance()->Load();
  {
    FailingDirectorySync failing;
    EXPECT_EQ(progress.unlock(data, level::kBicycle, 800, "BicycleRiding"), ProgressService::Unlock::Bought);
  }
  EXPECT_EQ(progress.balance(), 0);
  EXPECT_TRUE(DataManagement::instance()->Load()->isUnlocked(level::kBicycle));
  EXPECT_TRUE(e->log().contains("cannot sync directory"));
  EXPECT_FALSE(e->log().contains("no coins were taken"));
}

}  // namespace
}  // namespace kt

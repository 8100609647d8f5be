#pragma once
// Puts committed preference writes on disk off the main thread.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/prefs/sqlite_db.h"

namespace kt::prefs_detail {

// Commits on the main thread only append to the write-ahead log (no sync, so they stay cheap).
// This thread, on its own connection, runs a passive checkpoint, which syncs the log and copies
// it into the database, at most kSyncDelay after the first write not yet on disk, and at once
// when the log passes kWalBoundBytes. So a power cut loses at most the last second of writes,
// and the main thread never waits for a sync: a passive checkpoint takes no lock a writer needs.
class BackgroundSync {
 public:
  static constexpr std::chrono::milliseconds kSyncDelay{500};
  static constexpr std::chrono::milliseconds kRetryDelay{50};     // readers held back part of the log
  static constexpr std::chrono::milliseconds kFailureDelay{1000};  // a failed checkpoint

  // Opens the second connection; nullptr with `error` set if it cannot.
  static std::unique_ptr<BackgroundSync> start(const std::filesystem::path& file, std::string& error);
  // Waits for a running checkpoint and stops; the owner then syncs what is left.
  ~BackgroundSync();
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;

  // Main thread, after each commit, with the frames now in the log. Returns a problem the
  // thread met since the last call, to be reported once from the main thread.
  std::optional<std::string> committed(long long walBytes);
  // The same problem report without a commit (the owner asks before closing).
  std::optional<std::string> takeProblem();

 private:
  using Clock = std::chrono::steady_clock;
  explicit BackgroundSync(Db db);
  void run();
  // One passive checkpoint; true when the whole log is on disk.
  bool checkpointOnce(std::string& problem);

  Db db_;  // used only by the thread
  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = false;  // writes wait for a sync
  Clock::time_point due_;
  bool stopping_ = false;
  bool failing_ = false;  // the last checkpoint failed; its problem was already handed over
  std::optional<std::string> problem_;
  std::thread thread_;  // last, so it starts after everything it reads
};

}  // namespace kt::prefs_detail

#pragma once
// Puts committed preference writes on disk off the main thread.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <thread>

#include "platform/prefs/sqlite_db.h"

namespace kt::prefs_detail {

// Commits on the main thread only append to the write-ahead log (no sync, so they stay cheap).
// This thread, on its own connection, runs a passive checkpoint, which syncs the log and copies
// it into the database, at most kSyncDelay after the first write not yet on disk, and at once
// when the log passes half of kWalBoundBytes. So a power cut loses at most the last second of writes.
// The main thread never waits for it: a passive checkpoint takes no lock a writer needs, and
// the two threads share only atomics and a semaphore.
class BackgroundSync {
 public:
  static constexpr std::chrono::milliseconds kSyncDelay{500};
  static constexpr long long kGapFactor = 4;  // the sync thread is busy a fifth of the time at most
  static constexpr std::chrono::milliseconds kRetryDelay{50};     // readers held back part of the log
  static constexpr std::chrono::milliseconds kFailureDelay{1000};  // a failed checkpoint

  // Opens the second connection; nullptr with `error` set if it cannot.
  static std::unique_ptr<BackgroundSync> start(const std::filesystem::path& file, std::string& error);
  // Waits for a running checkpoint and stops; the owner then syncs what is left.
  ~BackgroundSync();
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;

  // Main thread, after each commit, with the size of the log. Returns a problem the thread met
  // since the last call, to be reported once from the main thread.
  std::optional<std::string> committed(long long walBytes);
  // The same problem report without a commit (the owner asks before closing).
  std::optional<std::string> takeProblem();

 private:
  using Clock = std::chrono::steady_clock;
  explicit BackgroundSync(Db db);
  void run();
  // One passive checkpoint; true when the whole log is on disk.
  bool checkpointOnce(std::string& problem);
  // Asks for a checkpoint no later than `due` (nanoseconds of Clock); true if that is sooner.
  bool askBy(long long due);

  static long long nowNs() { return Clock::now().time_since_epoch().count(); }

  Db db_;  // used only by the thread
  static constexpr long long kNone = std::numeric_limits<long long>::max();
  std::atomic<long long> due_{kNone};  // when the next checkpoint is wanted; kNone: all synced
  std::atomic<bool> stopping_{false};
  std::counting_semaphore<> wake_{0};
  std::atomic<bool> hasProblem_{false};
  std::mutex problemMutex_;  // the main thread only tries it, never waits
  std::optional<std::string> problem_;
  bool failing_ = false;  // thread only: the last checkpoint failed and was reported
  std::thread thread_;    // last, so it starts after everything it reads
};

}  // namespace kt::prefs_detail

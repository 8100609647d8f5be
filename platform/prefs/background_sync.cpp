#include "platform/prefs/background_sync.h"

#include "platform/prefs/store_file.h"

#include <algorithm>

namespace kt::prefs_detail {

std::unique_ptr<BackgroundSync> BackgroundSync::start(const std::filesystem::path& file, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE |
                                     SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    error = errorText(raw);
    return nullptr;
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // A read opens the log on this connection; a checkpoint before it would do nothing.
  if (auto problem = exec(raw, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0; "
                               "SELECT count(*) FROM sqlite_schema;")) {
    error = *problem;
    return nullptr;
  }
  return std::unique_ptr<BackgroundSync>(new BackgroundSync(std::move(db)));
}

BackgroundSync::BackgroundSync(Db db) : db_(std::move(db)), thread_([this] { run(); }) {}

BackgroundSync::~BackgroundSync() {
  stopping_ = true;
  wake_.release();
  thread_.join();
}

bool BackgroundSync::askBy(long long due) {
  long long current = due_.load();
  while (due < current) {
    if (due_.compare_exchange_weak(current, due)) return true;
  }
  return false;
}

std::optional<std::string> BackgroundSync::committed(long long walBytes) {
  const long long now = nowNs();
  const long long delay = std::chrono::nanoseconds(kSyncDelay).count();
  // Only a sooner deadline wakes the thread, so most commits cost two atomic loads.
  if (askBy(walBytes > kWalBoundBytes / 2 ? now : now + delay)) wake_.release();
  return hasProblem_ ? takeProblem() : std::nullopt;
}

std::optional<std::string> BackgroundSync::takeProblem() {
  std::unique_lock lock(problemMutex_, std::try_to_lock);
  std::optional<std::string> problem;
  if (!lock || !problem_) return problem;
  problem.swap(problem_);
  hasProblem_ = false;
  return problem;
}

bool BackgroundSync::checkpointOnce(std::string& problem) {
  int logFrames = 0;
  int copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
  if (rc == SQLITE_BUSY) return false;  // another checkpoint is running; ours comes after it
  if (rc != SQLITE_OK) {
    problem = errorText(db_.get());
    return false;
  }
  if (logFrames < 0) {
    problem = "the file is no longer in write-ahead log mode";
    return false;
  }
  return copied == logFrames;
}

void BackgroundSync::run() {
  long long lastEnd = 0;
  long long lastLength = 0;
  while (!stopping_) {
    long long due = due_.load();
    if (due == kNone) {
      wake_.acquire();
      continue;
    }
    // A gap after each checkpoint of a few times its length: back to back, the syncs slow the
    // writes down; yet a log over its bound gets small follow-ups soon, and one of them ends in
    // a pause of the writes, where the log starts over.
    const long long start = std::max(due, lastEnd + kGapFactor * lastLength);
    if (nowNs() < start) {
      (void)wake_.try_acquire_until(Clock::time_point(Clock::duration(start)));
      continue;
    }
    // Cleared before the checkpoint: a commit during it asks for another one.
    if (!due_.compare_exchange_strong(due, kNone)) continue;
    while (wake_.try_acquire()) {
    }
    std::string problem;
    const long long began = nowNs();
    const bool synced = checkpointOnce(problem);
    lastEnd = nowNs();
    lastLength = lastEnd - began;
    if (synced) {
      failing_ = false;
      continue;
    }
    askBy(nowNs() + std::chrono::nanoseconds(problem.empty() ? kRetryDelay : kFailureDelay).count());
    if (!problem.empty() && !failing_) {
      failing_ = true;
      std::lock_guard lock(problemMutex_);
      problem_ = "cannot put the latest changes on disk yet (" + problem + "); trying again";
      hasProblem_ = true;
    }
  }
}

}  // namespace kt::prefs_detail

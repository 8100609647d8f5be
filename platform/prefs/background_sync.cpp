#include "platform/prefs/background_sync.h"

#include "platform/prefs/store_file.h"

namespace kt::prefs_detail {

std::unique_ptr<BackgroundSync> BackgroundSync::start(const std::filesystem::path& file, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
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
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::optional<std::string> BackgroundSync::committed(long long walBytes) {
  bool wake = false;
  std::optional<std::string> problem;
  {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    const auto due = walBytes > kWalBoundBytes ? now : now + kSyncDelay;
    if (!pending_ || due < due_) {
      wake = !pending_ || due == now;
      pending_ = true;
      due_ = due;
    }
    problem.swap(problem_);
  }
  if (wake) wake_.notify_one();
  return problem;
}

std::optional<std::string> BackgroundSync::takeProblem() {
  std::lock_guard lock(mutex_);
  std::optional<std::string> problem;
  problem.swap(problem_);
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
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!pending_) {
      wake_.wait(lock);
      continue;
    }
    if (Clock::now() < due_) {
      wake_.wait_until(lock, due_);
      continue;
    }
    // Cleared before the checkpoint: a commit during it asks for another one.
    pending_ = false;
    lock.unlock();
    std::string problem;
    const bool synced = checkpointOnce(problem);
    lock.lock();
    if (synced) {
      failing_ = false;
      continue;
    }
    const auto retry = Clock::now() + (problem.empty() ? kRetryDelay : kFailureDelay);
    if (!pending_ || retry < due_) due_ = retry;
    pending_ = true;
    if (!problem.empty() && !failing_) {
      failing_ = true;
      problem_ = "cannot put the latest changes on disk yet (" + problem + "); trying again";
    }
  }
}

}  // namespace kt::prefs_detail

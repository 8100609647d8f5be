/*
 * Jobs go in through a single slot and results come out through a list, both guarded by one mutex,
 * while the synthesis callback runs on the thread with that mutex released.
 */
#include "platform/audio/speech_worker.h"

namespace kt {

SpeechWorker::SpeechWorker(Synthesise synthesise)
    : synthesise_(std::move(synthesise)), thread_([this] { run(); }) {}

SpeechWorker::~SpeechWorker() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that the worker cannot miss it between testing its condition and going
    // to sleep. A synthesis already running is not interrupted; join() waits for it.
    stop_ = true;
    job_.reset();
  }
  wake_.notify_all();
  thread_.join();
}

void SpeechWorker::submit(std::uint64_t id, std::string text) {
  {
    std::lock_guard lock(mutex_);
    job_ = Job{id, std::move(text)};
  }
  wake_.notify_one();
}

std::vector<SpeechWorker::Result> SpeechWorker::takeFinished() {
  std::lock_guard lock(mutex_);
  std::vector<Result> out;
  out.swap(done_);
  return out;
}

bool SpeechWorker::busy() const {
  std::lock_guard lock(mutex_);
  return job_.has_value() || running_;
}

void SpeechWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || job_.has_value(); });
    if (stop_) return;
    Job job = std::move(*job_);
    job_.reset();
    running_ = true;
    // Unlocked so that submit() and takeFinished() need not wait for a synthesis. A job submitted
    // meanwhile stays in job_ for the next pass.
    lock.unlock();
    Pcm pcm;
    try {
      if (synthesise_) pcm = synthesise_(job.text);
    } catch (...) {
      pcm.clear();  // a failed prompt is skipped; the game goes on
    }
    lock.lock();
    running_ = false;
    // A failed job still reports its id with empty audio, which SpeechQueue::finished() takes as
    // the sign to drop the prompt.
    done_.push_back({job.id, std::move(pcm)});
  }
}

}  // namespace kt

#pragma once
// One background thread that turns prompt text into audio, so speech never stalls a frame.
// It holds at most one job: submitting replaces a job not yet started. Results are collected
// on the main thread; the destructor stops and joins the thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kt {

class SpeechWorker {
 public:
  using Pcm = std::vector<std::int16_t>;
  using Synthesise = std::function<Pcm(const std::string&)>;  // runs on the worker thread
  struct Result {
    std::uint64_t id;
    Pcm pcm;
  };

  explicit SpeechWorker(Synthesise synthesise);
  ~SpeechWorker();
  SpeechWorker(const SpeechWorker&) = delete;
  SpeechWorker& operator=(const SpeechWorker&) = delete;

  void submit(std::uint64_t id, std::string text);
  std::vector<Result> takeFinished();
  // True while a job waits or runs (for tests and shutdown checks).
  bool busy() const;

 private:
  struct Job {
    std::uint64_t id;
    std::string text;
  };
  void run();

  Synthesise synthesise_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> job_;
  std::vector<Result> done_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: starts after every other member exists
};

}  // namespace kt

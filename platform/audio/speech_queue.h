#pragma once
// Which prompt speaks next. At most one prompt waits: a newer one replaces it, and a prompt
// whose text is already waiting or speaking is dropped. A playing prompt is never cut; the
// waiting one starts when the speech channel is free and its audio is ready.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kt {

class SpeechQueue {
 public:
  using Pcm = std::vector<std::int16_t>;

  // The id to synthesise `text` under, or 0 when the prompt is dropped.
  std::uint64_t request(const std::string& text);
  // A synthesis came back; kept only if it is still the waiting prompt. Empty audio drops it.
  void finished(std::uint64_t id, Pcm pcm);
  // The waiting prompt's audio when nothing is speaking and it is ready; it is then speaking.
  std::optional<Pcm> takeReady();
  // The speech channel went quiet.
  void playbackEnded() { speaking_.clear(); }

  const std::string& waitingText() const;
  const std::string& speakingText() const { return speaking_; }
  bool idle() const { return !waiting_ && speaking_.empty(); }

 private:
  struct Waiting {
    std::uint64_t id;
    std::string text;
    std::optional<Pcm> pcm;
  };
  std::optional<Waiting> waiting_;
  std::string speaking_;
  std::uint64_t nextId_ = 1;
};

}  // namespace kt

/*
 * A prompt passes from waiting without audio, to waiting with audio, to speaking. The id from
 * request() ties a later result to its prompt, so finished() ignores audio for a prompt that has
 * since been replaced.
 */
#include "platform/audio/speech_queue.h"

namespace kt {

std::uint64_t SpeechQueue::request(const std::string& text) {
  if (text.empty() || text == speaking_ || (waiting_ && waiting_->text == text)) return 0;
  // Replacing the slot also discards audio the old prompt had already received. Ids start at 1,
  // which leaves 0 free to mean dropped.
  waiting_ = Waiting{nextId_++, text, std::nullopt};
  return waiting_->id;
}

void SpeechQueue::finished(std::uint64_t id, Pcm pcm) {
  if (!waiting_ || waiting_->id != id) return;
  if (pcm.empty()) {
    waiting_.reset();
    return;
  }
  waiting_->pcm = std::move(pcm);
}

std::optional<SpeechQueue::Pcm> SpeechQueue::takeReady() {
  if (!speaking_.empty() || !waiting_ || !waiting_->pcm) return std::nullopt;
  speaking_ = std::move(waiting_->text);
  Pcm out = std::move(*waiting_->pcm);
  waiting_.reset();
  return std::optional<Pcm>(std::move(out));
}

const std::string& SpeechQueue::waitingText() const {
  static const std::string kNone;
  return waiting_ ? waiting_->text : kNone;
}

}  // namespace kt

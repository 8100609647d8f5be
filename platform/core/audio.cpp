/*
 * Playing state comes from the clock alone: starting a clip stores its end time, and isPlaying()
 * compares that with the time last given to update().
 */
#include "platform/core/audio.h"

namespace kt {

void SilentAudio::playOneShot(int source, const std::string& clip, float) {
  if (clip.empty()) return;
  // Each source has one entry, so a new clip replaces the previous one, a loop included.
  playing_[source] = {false, now_ + kNominalClipSeconds};
}

void SilentAudio::play(int source, const std::string& clip, bool loop, float) {
  if (clip.empty()) return;
  playing_[source] = {loop, now_ + kNominalClipSeconds};
}

bool SilentAudio::isPlaying(int source) const {
  auto it = playing_.find(source);
  return it != playing_.end() && (it->second.loop || now_ < it->second.until);
}

}  // namespace kt

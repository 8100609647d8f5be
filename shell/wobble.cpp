/*
 * Plays a springy wobble on its object: Play restarts the clock and sounds the clip, and update
 * then rescales the object each frame until kSeconds have passed.
 */
#include "shell/wobble.h"

#include <cmath>

#include "platform/core/components.h"
#include "platform/core/engine.h"

namespace kt {

void Wobble::Play() {
  elapsed_ = 0;
  playing = true;
  if (auto* src = get<AudioSource>()) src->playOneShot(src->clip);
}

void Wobble::update() {
  if (!playing) return;
  elapsed_ += engine().time().deltaTime;
  if (elapsed_ >= kSeconds) {
    playing = false;
    // Ends at exactly scale 1, whatever stretch the last frame left.
    transform().localScale = {1, 1, 1};
    return;
  }
  // Squash and stretch, dying away.
  float fade = 1 - elapsed_ / kSeconds;
  float s = strength * fade * std::sin(elapsed_ * 28);
  transform().localScale = {1 + s, 1 - s, 1};
}

void Wobble::describe(Fields& f) { f.field("playing", &Wobble::playing).op("Play", &Wobble::Play); }

}  // namespace kt

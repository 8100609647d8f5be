/*
 * Grows an object from nothing to targetScale. Play() resets the clock and shows the object, then
 * update() eases the scale until the duration is over.
 */
#include "shell/pop_in_tween.h"

#include "platform/core/engine.h"
#include "platform/motion/easing.h"

namespace kt {

Transform& PopInTween::grown() {
  GameObject* g = grow.get();
  return g ? g->transform() : transform();
}

void PopInTween::Play() {
  elapsed_ = 0;
  playing = true;
  // Zeroed before the object is shown, so it does not flash at full size.
  grown().localScale = {0, 0, 0};
  gameObject().setActive(true);
}

void PopInTween::update() {
  if (!playing) return;
  elapsed_ += engine().time().deltaTime;
  // A zero duration finishes on the first update.
  float t = duration > 0 ? elapsed_ / duration : 1;
  if (t >= 1) {
    t = 1;
    playing = false;
  }
  float k = motion::ease(motion::Ease::OutBack, t);
  grown().localScale = targetScale * k;
}

void PopInTween::describe(Fields& f) {
  f.field("playing", &PopInTween::playing).field("duration", &PopInTween::duration).op("Play", &PopInTween::Play);
}

}  // namespace kt

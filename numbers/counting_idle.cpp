/*
 * Gives scenery and interface small endless movements, timed by the engine's rest clock. Drift
 * adds a step each frame, while Bob and Hover work out their height from the clock and a rest
 * height saved in start, so they gather no error.
 */
#include "numbers/counting_idle.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/world/tween_animation.h"

namespace kt {

void Drift::update() {
  Vec3 p = transform().position();
  p.x += speed * engine().restClock().deltaTime();
  // Wraps at the right edge only, so it suits a positive speed: past 13 the object restarts at
  // -13.
  if (p.x > wrapX) p.x = -wrapX;
  transform().setPosition(p);
}

// Place the element before start runs; later changes to its y are overwritten.
void Bob::start() {
  if (auto* rt = get<RectTransform>()) restY_ = rt->anchoredPosition.y;
}

void Bob::update() {
  if (auto* rt = get<RectTransform>()) {
    double t = engine().restClock().time();
    rt->anchoredPosition.y = restY_ + amplitude * static_cast<float>(std::sin(t * 6.2831853 / period + phase));
  }
}

void Pulse::update() {
  float now = static_cast<float>(engine().restClock().time());
  // `next_` begins at 0, so the first play comes at once. After a long gap the tween plays once,
  // without catching up.
  if (now < next_) return;
  next_ = now + every;
  if (auto* t = get<TweenAnimation>()) t->play();
}

}  // namespace kt

namespace kt {

void Hover::start() { restY_ = transform().position().y; }

void Hover::update() {
  Vec3 p = transform().position();
  p.y = restY_ + amplitude * static_cast<float>(std::sin(engine().restClock().time() * 6.2831853 / period));
  transform().setPosition(p);
}

}  // namespace kt

/*
 * Moves a balloon upwards with a sideways sway until it passes loopAbove, where it starts again at
 * loopFrom or, without loops, leaves the scene; a touch pops it with a sound.
 */
#include "numbers/jigsaw/jigsaw_pop_balloon.h"

#include <cmath>

#include "numbers/jigsaw/jigsaw_sound_controller.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace kt {

void JigsawPopBalloon::update() {
  Vec3 p = transform().position();
  const RestClock& clock = engine().restClock();  // floating balloons are idle life
  float t = static_cast<float>(clock.time());
  p.y += rise * clock.deltaTime();
  // Height is part of the phase, so balloons at different heights sway out of step.
  p.x += 0.2f * std::sin(t * 1.3f + p.y) * clock.deltaTime();
  if (p.y > loopAbove) {
    if (!loops) {
      scene().remove(gameObject());
      return;
    }
    p.y = loopFrom;
  }
  transform().setPosition(p);
}

void JigsawPopBalloon::onPointerDown(const PointerEvent&) {
  if (JigsawSoundController* s = JigsawSoundController::instance()) s->PopBalloonSound();
  scene().remove(gameObject());
}

}  // namespace kt

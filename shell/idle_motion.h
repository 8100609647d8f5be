#pragma once
// Idle life for a piece of the user interface: a gentle breath (scale), a bob (up and down),
// a sway (side to side) or a slow drift across the screen that comes round again (clouds).
// A few arithmetic steps a frame, on game time.
#include "platform/core/behaviour.h"

namespace kt {

class IdleMotion : public Behaviour {
  KT_BEHAVIOUR(IdleMotion)
 public:
  enum class Kind { Breathe, Bob, Sway, Drift };
  Kind kind = Kind::Breathe;
  float amount = 0.04f;  // Breathe: scale fraction; Bob, Sway: canvas units; Drift: units a second
  float speed = 2;       // radians a second
  float phase = 0;

  void start() override;
  void update() override;

 private:
  Vec2 base_{};
};

}  // namespace kt

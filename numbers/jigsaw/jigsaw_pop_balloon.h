#pragma once
// A balloon that drifts up the board and pops at a touch.
#include "platform/core/behaviour.h"

namespace kt {

class JigsawPopBalloon : public Behaviour {
  KT_BEHAVIOUR(JigsawPopBalloon)
 public:
  float rise = 0.6f;     // units a second
  float loopFrom = -6;   // a drifting balloon starts again below the screen
  float loopAbove = 6.5f;
  bool loops = false;

  void update() override;
  void onPointerDown(const PointerEvent&) override;
};

}  // namespace kt

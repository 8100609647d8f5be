#pragma once
// A touch on a picture or a shape that is not a button: it runs what it is given when the
// finger lifts (the gate's shade, the teddy, the children).
#include <functional>

#include "platform/core/behaviour.h"

namespace kt {

class TapAnswer : public Behaviour {
  KT_BEHAVIOUR(TapAnswer)
 public:
  std::function<void()> onTap;
  void onPointerUp(const PointerEvent&) override {
    if (onTap) onTap();
  }
};

}  // namespace kt

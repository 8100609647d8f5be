#pragma once
// Idle life for a picture on screen: it floats gently up and down (and a little side to side).
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt {

class GentleBob : public Behaviour {
  KT_BEHAVIOUR(GentleBob)
 public:
  Vec2 amplitude{0, 8};  // canvas units
  float period = 2.4f;   // seconds
  float phase = 0;       // fraction of a period

  void start() override {
    if (auto* r = get<RectTransform>()) home_ = r->anchoredPosition;
  }
  void update() override {
    auto* r = get<RectTransform>();
    if (!r || period <= 0) return;
    t_ += engine().restClock().deltaTime();
    float a = 2 * kPi * (t_ / period + phase);
    r->anchoredPosition = home_ + Vec2{amplitude.x * std::sin(a * 0.5f), amplitude.y * std::sin(a)};
  }

 private:
  Vec2 home_{};
  float t_ = 0;
};

}  // namespace kt

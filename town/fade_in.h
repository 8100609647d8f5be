#pragma once
// A picture that fades in over a moment each time it is shown, instead of flashing up.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace kt {

class FadeIn : public Behaviour {
  KT_BEHAVIOUR(FadeIn)
 public:
  float seconds = 0.4f;
  float alpha = 1;  // the colour's alpha once faded in

  void onEnable() override {
    t_ = 0;
    apply();
  }
  void update() override {
    t_ += engine().time().deltaTime;
    apply();
  }

 private:
  void apply() {
    if (auto* img = get<Image>()) img->color.a = alpha * std::min(1.f, seconds > 0 ? t_ / seconds : 1.f);
  }
  float t_ = 0;
};

}  // namespace kt

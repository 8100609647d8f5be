#pragma once
// The prepared appear animation of a dialogue: shows the object and grows it from nothing to
// its size with a little overshoot.
#include "platform/core/behaviour.h"

namespace kt {

class PopInTween : public Behaviour {
  KT_BEHAVIOUR(PopInTween)
 public:
  float duration = 0.45f;
  Vec3 targetScale{1, 1, 1};
  Handle<GameObject> grow;  // what grows: this object unless set
  bool playing = false;

  void Play();
  void update() override;
  void describe(Fields& f) override;

 private:
  Transform& grown();
  float elapsed_ = 0;
};

}  // namespace kt

#pragma once
// The answer to a touch on a toy or a figure: a short springy wobble and its sound (the clip
// of the sound source on the same object, if there is one).
#include "platform/core/behaviour.h"

namespace kt {

class Wobble : public Behaviour {
  KT_BEHAVIOUR(Wobble)
 public:
  static constexpr float kSeconds = 0.6f;
  float strength = 0.18f;
  bool playing = false;

  void Play();
  void update() override;
  void describe(Fields& f) override;

 private:
  float elapsed_ = 0;
};

}  // namespace kt

#pragma once
// A child of the room drawn from rounded shapes. It sways a little, blinks now and then,
// looks at whatever is shown first of `lookAt` (the bubble being read, the question) and moves
// its mouth while a bubble of its own is being typed out.
#include <vector>

#include "platform/core/behaviour.h"

namespace kt {

class ChildFigure : public Behaviour {
  KT_BEHAVIOUR(ChildFigure)
 public:
  static constexpr float kMaxGaze = 6;  // canvas units a pupil moves
  static constexpr float kBlinkSeconds = 0.14f;

  Handle<GameObject> eyes[2];
  Handle<GameObject> pupils[2];
  Handle<GameObject> mouth;
  std::vector<Handle<GameObject>> lookAt;  // in order of interest
  std::vector<Handle<GameObject>> says;    // bubbles this child reads
  float blinkEvery = 3.4f;
  float phase = 0;
  bool talking = false;
  bool blinking = false;

  void start() override;
  void update() override;
  // The object looked at now, or none.
  GameObject* lookedAt() const;
  void describe(Fields& f) override;

 private:
  Vec2 base_{};
};

}  // namespace kt

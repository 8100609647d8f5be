#pragma once
// An intro walker of the video centre: walks straight to its mark, turning towards it, and
// at the mark stops its animation and asks the hall to fade to the walking figure.
#include "platform/core/components.h"

namespace kt {

class CharacterMoveInStudio : public Behaviour {
  KT_BEHAVIOUR(CharacterMoveInStudio)
 public:
  float speed = 1.5f;  // units per second; 0 once arrived
  Handle<GameObject> childPos;
  Handle<Animator> anim;

  void update() override;
  void describe(Fields& f) override;
};

}  // namespace kt

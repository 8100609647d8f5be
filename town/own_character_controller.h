#pragma once
// The child's walking figure's zone reactions. It does not move the figure (the third-person
// controls do): entry zones open and close the play panels, and a "Jump" obstacle makes it
// trip for a second.
// This version knows the video centre's zones ("games2d", "outDoorGames"); the sports
// ground's and the running race's reactions join it with those scenes.
#include "platform/core/components.h"

namespace kt {

class OwnCharacterController : public Behaviour {
  KT_BEHAVIOUR(OwnCharacterController)
 public:
  Handle<Animator> anim;
  int playerNum = 2;
  int wayPointSum = 0;

  void start() override;
  void onTriggerEnter(GameObject& zone) override;
  void onTriggerExit(GameObject& zone) override;
  void onCollisionEnter(GameObject& other) override;
  void SetFallingFalse();
  void describe(Fields& f) override;
};

}  // namespace kt

#pragma once
// The script on the child's walking figure: entry zones open and close the play panels of
// the games, bumping into a "Jump" obstacle plays a short fall, and in the running race the
// checkpoints and the finish line count. It does not move the
// figure; the third-person controls do.
#include "platform/core/components.h"

namespace kt {

class OwnCharacterController : public Behaviour {
  KT_BEHAVIOUR(OwnCharacterController)
 public:
  static constexpr float kFallSeconds = 1;
  static constexpr int kCheckpointsBeforeFinish = 14;  // the finish counts from the 15th checkpoint on

  Handle<Animator> anim;
  int playerNum = 2;
  int wayPointSum = 0;

  void SetFallingFalse();

  void start() override;
  void onTriggerEnter(GameObject& other) override;
  void onTriggerExit(GameObject& other) override;
  void onCollisionEnter(GameObject& other) override;
  void describe(Fields& f) override;

 private:
  void toVideoCentre(bool games, bool ground, const char* op);
  void raceZone(GameObject& zone);
};

}  // namespace kt

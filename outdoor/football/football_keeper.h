#pragma once
// The goalkeeper of the football penalty. It does not chase the ball: the ball's swipe tells it
// to dive left, dive right or stay, and the physics decides the save (the ball touching its
// body). Also the footstep player that figure animations call.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/components.h"
#include "platform/core/handle.h"

namespace kt {

class Animator;

class FootballKeeper : public Behaviour {
  KT_BEHAVIOUR(FootballKeeper)
 public:
  static FootballKeeper* instance() { return instance_.get(); }
  // `instance`, by name for scripts.
  static void registerStatics(Engine& e);

  std::vector<Handle<Camera>> cameras;  // 0 main, 1 dive to the right, 2 dive to the left
  float speed = 0;
  bool ikActive = true;
  Handle<GameObject> handObj, lookObj;
  Handle<GameObject> leftHand, rightHand;
  Handle<GameObject> footballLeft, footBallRight;
  Handle<Animator> anim;
  Handle<GameObject> destination;
  bool isNotAGoal = false;
  Vec3 playerPos{};

  void DiveLeft();
  void DiveRight();
  void NoDive();
  void PlayForNextBall();
  void ControllAnim(bool right, bool left, bool noDive, bool catc);
  void ConntrollCameras(bool mainCam, bool rightCam, bool leftCam);

  void awake() override { instance_ = this; }
  void start() override;
  void update() override;
  void onAnimatorIK(int layer) override;
  void onCollisionEnter(GameObject& other) override;
  void describe(Fields& f) override;

 private:
  GameObject* heldBall() const;  // child 0: the ball held in front of the body
  void dive(float side);
  static inline Handle<FootballKeeper> instance_;
};

class FootStepSound : public Behaviour {
  KT_BEHAVIOUR(FootStepSound)
 public:
  std::vector<AudioClip> stepSounds;
  void Step1() { step(); }
  void Step2() { step(); }
  void describe(Fields& f) override;

 private:
  void step();
};

}  // namespace kt

#pragma once
// The ball of one shot. A swipe shoots it: the swipe's direction aims it, its speed sets the
// forward push, and its sideways part tells the keeper where to dive. It counts once: a goal
// (the goal area), a miss (a side zone) or, through the keeper, a save.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/swipe.h"
#include "platform/core/template.h"

namespace kt {

class Rigidbody;

class FootballMovement : public Behaviour {
  KT_BEHAVIOUR(FootballMovement)
 public:
  // Swipes are measured in the pixels of a screen this many pixels high (a phone's full HD),
  // whatever the window's size, so that the same finger movement is the same swipe.
  static constexpr float kReferenceHeight = 1080;
  static constexpr float kMinSwipe = 100;
  static constexpr float kDiveFrom = 0.3f;  // normalised sideways part beyond which the keeper dives

  TemplateRef goalParticles_prefab;
  int check = 0;
  int check1 = 0;
  Vec2 startPos{}, endPos{};
  Vec2 direction{};
  float touchTimeStart = 0, touchTimeFinish = 0, timeInterval = 0;
  float throwForceInXandY = 1;
  float throwForceInZ = 50;
  Handle<Rigidbody> rb;
  bool isballMoving = false;
  Handle<GameObject> goal_partcl;
  bool isBallPlayed = false;
  // A shot that stops on the pitch short of every zone counts as a miss after this long.
  float restSeconds = 3;

  void ToNextTry();
  // Whether this ball's shot has been counted, as a goal, a miss or a save.
  bool counted() const;
  // The screen position of a window pixel, in reference pixels with the origin at the bottom left.
  static Vec2 toScreenPixels(Vec2 window, Vec2 windowSize);

  void start() override;
  void update() override;
  void onTriggerEnter(GameObject& zone) override;
  void describe(Fields& f) override;

 private:
  void shoot(const Swipe& s);
  void miss();
  SwipeTracker swipes_;
  bool wasTracking_ = false;
  bool nextScheduled_ = false;
  float restingFor_ = 0;
};

}  // namespace kt

#pragma once
// The "TestPitch" scene: a pitch with a goal, a keeper who reaches for the ball, a kicker, and
// swipes that shoot; beside the pitch a kart with its driver, a bicycle ridden in circles and a
// runner, so that every prop and figure motion of the kit can be seen and tried.
#include <optional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/swipe.h"

namespace kt {
class Animator;
class Camera;
class Engine;
class Scene;
class Text;
}  // namespace kt

namespace kt::props {

void buildTestPitch(Scene& s);
void registerPropsScenes(Engine& e);

// The keeper: waits crouched, steps towards where a shot is going, looks at the ball and
// reaches for it with the nearer hand as it comes.
class PitchKeeper : public Behaviour {
  KT_BEHAVIOUR(PitchKeeper)
 public:
  Handle<GameObject> ball;
  Vec3 home{};
  float reachFrom = 6.f;   // metres: the hand starts to reach when the ball is this near
  float stepSpeed = 1.6f;  // m/s sideways
  float maxStep = 1.4f;    // metres either side of home
  float aimX = 0;          // where the keeper is stepping to, across the goal

  void Guess(float x);     // a shot is coming to this x
  void GoHome();
  void start() override;
  void update() override;
  void onAnimatorIK(int layer) override;
  void describe(Fields& f) override;

 private:
  static constexpr float kStepSeconds = 0.6f;  // one side step of the figure's table
  Animator* anim();
  float stepTimer_ = 0;
};

// A figure running round a circle at a steady speed: its stride follows that speed.
class CircleRunner : public Behaviour {
  KT_BEHAVIOUR(CircleRunner)
 public:
  Vec3 centre{};
  float radius = 4, speed = 2.5f, angle = 0;
  void update() override;
  void describe(Fields& f) override;
};

class TestPitch : public Behaviour {
  KT_BEHAVIOUR(TestPitch)
 public:
  Handle<GameObject> ball, ballSpot, kicker, keeper, ballsParent;
  Handle<Camera> camera;
  Handle<Text> scoreTxt, hintTxt;
  int goals = 0, misses = 0, saves = 0;
  float minSwipePixels = 100;
  float kickDelay = 0.3f;  // the kicker's foot meets the ball this long after the swipe

  void NewBall();
  void ViewGoal();
  void ViewProps();
  void start() override;
  void update() override;
  void describe(Fields& f) override;

 private:
  void shoot(const Swipe& s);
  void launch();
  void outcome(const std::string& what);
  void showScore();
  SwipeTracker swipes_;
  std::optional<Vec3> pendingKick_;
  float kickIn_ = 0, restingFor_ = 0;
  bool inPlay_ = false;
  int ballNumber_ = 0;
};

}  // namespace kt::props

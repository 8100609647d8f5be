#pragma once
// A computer runner of the running race: once the race has started it runs from route point
// to route point with its navigation agent (the route loops), leaps when it runs into a "Jump"
// zone, and ends the race when it reaches the finish first.
#include <vector>

#include "platform/core/components.h"

namespace kt {

class NavMeshAgent;

class CompetitiveRacer : public Behaviour {
  KT_BEHAVIOUR(CompetitiveRacer)
 public:
  static constexpr float kJumpUp = 200, kJumpForward = 60;
  static constexpr float kJumpSeconds = 0.8f;
  static constexpr float kGravity = 9.81f;
  static constexpr float kArriveSlack = 0.05f;  // metres
  static CompetitiveRacer* instance() { return instance_.get(); }
  static void publish(Engine& e);

  Handle<GameObject> finishPos;
  bool isRaceStart = false;
  float speed = 0;
  int playerNum = 0;
  float distancePlayer = 0;
  Handle<NavMeshAgent> navMeshAgent;
  Handle<Animator> animator;
  std::vector<Handle<GameObject>> wayPointList;
  int nextWayPoint = 1;
  int playerPos = 0;
  bool isGameStarted = false;
  bool isJump = false;
  Vec3 targetPos{};
  std::vector<float> randSpeed;
  float groundY = 0;  // where a leap lands

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(GameObject& other) override;
  void describe(Fields& f) override;

 private:
  Routine recover();
  Vec3 leap_{};
  static inline Handle<CompetitiveRacer> instance_;
};

}  // namespace kt

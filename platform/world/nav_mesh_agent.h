#pragma once
// Walks its object over the scene's NavArea towards a destination, around static obstacles.
// Height is kept as it is; the object faces where it walks.
#include <optional>

#include "platform/core/behaviour.h"
#include "platform/motion/nav_agent.h"

namespace kt {

class NavArea;

class NavMeshAgent : public Behaviour {
  KT_BEHAVIOUR(NavMeshAgent)
 public:
  Handle<NavArea> area;  // empty: the scene's first NavArea
  float speed = 3.5f;
  float acceleration = 8.f;
  float angularSpeed = 120.f;
  float stoppingDistance = 0.f;
  bool autoBraking = true;
  bool isStopped = false;
  // Read-backs, brought up to date every frame.
  float remainingDistance = 0;
  bool pathPending = false;
  bool hasPath = false;

  // False for a point that is not finite.
  bool setDestination(Vec3 destination);
  std::optional<Vec3> destination() const { return destination_; }
  void resetPath();
  void warp(Vec3 position);
  Vec3 velocity() const { return agent_ ? agent_->velocity() : Vec3{}; }

  void update() override;
  void describe(Fields& f) override;

 private:
  bool ensureAgent();
  void readBack();

  std::optional<motion::NavAgent> agent_;
  std::optional<Vec3> destination_;
  NavArea* builtOn_ = nullptr;
  int generation_ = -1;
  Vec3 written_{};
};

}  // namespace kt

#pragma once
// Idle life of the town: a bird circling, a flag swaying, clouds drifting across the sky.
// Each moves its own object on scaled game time, so the pause stops them too.
#include "platform/core/behaviour.h"

namespace kt {

enum class DriftKind { Circle, Sway, Across };

class TownDrift : public Behaviour {
  KT_BEHAVIOUR(TownDrift)
 public:
  DriftKind kind = DriftKind::Circle;
  Vec3 centre{};
  float radius = 10;  // Circle: its radius; Across: half the width crossed
  float speed = 0.3f;  // Circle: turns a second (radians); Sway: swings a second; Across: units a second
  float amount = 15;   // Sway: degrees either side

  void start() override;
  void update() override;

 private:
  float phase_ = 0;
};

}  // namespace kt

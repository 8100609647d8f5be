#pragma once
// The bicycle's trigger hook: a zone tagged "kartTargetEnd" is a checkpoint passed, one tagged
// "finishPoint" the finish; each plays the star particle effect and tells the ride.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace kt {

class ParticleEffect;

class CycleTriggerHook : public Behaviour {
  KT_BEHAVIOUR(CycleTriggerHook)
 public:
  Handle<ParticleEffect> starParticles;

  // Both tests on every entry, in this order.
  void entered(const std::string& tag);
  void describe(Fields& f) override;
};

}  // namespace kt

#pragma once
// A route arrow that floats over the car and points at the lit checkpoint of its group, or,
// once the group is gone, at its destination mark.
#include "kit/car_pedal.h"
#include "platform/core/behaviour.h"

namespace kt {

class RouteArrow : public Behaviour {
  KT_BEHAVIOUR(RouteArrow)
 public:
  Handle<GameObject> car;
  Handle<GameObject> group;        // checkpoints in driving order
  Handle<GameObject> destination;  // the mark at the end of the route
  float height = 2.3f;
  float pitchDeg = 0;  // nose up (negative): the driving camera behind sees the arrow's face, not its edge
  void lateUpdate() override;
};

}  // namespace kt

#pragma once
// Soft walls: a vehicle that runs wide of its road is turned back onto it instead of being
// stopped. Past the road's edge the part of its motion that leads off the road fades and its
// nose swings toward the way on, so holding the pedal against a wall slides it along and out;
// the walls' colliders are only the last stop.
#include <memory>
#include <vector>

#include "kit/course.h"
#include "platform/core/behaviour.h"

namespace kt::kit {

class SoftWalls : public Behaviour {
  KT_BEHAVIOUR(SoftWalls)
 public:
  std::vector<std::shared_ptr<const Course>> courses;  // the roads; a vehicle keeps to the nearest
  std::vector<Handle<GameObject>> vehicles;             // objects with a CarController
  float margin = 0.5f;    // metres inside the edge where the turning starts
  float turnRate = 2.5f;  // rad/s at most
  int turns = 0;          // fixed steps in which a vehicle was turned back (read-back)

  void fixedUpdate() override;
  void describe(Fields& f) override;

 private:
  std::vector<int> hints_;  // per vehicle and course
};

}  // namespace kt::kit

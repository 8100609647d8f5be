#pragma once
// Turns scaled frame time into a count of fixed steps.
#include <algorithm>
#include <cmath>

#include "platform/physics/types.h"

namespace kt::phys {

class FixedStepClock {
 public:
  // Adds frame time and returns how many fixed steps to run now (0..kMaxSubSteps).
  // Negative, NaN or infinite time counts as 0, so a time scale of 0 freezes motion.
  int advance(float dt) {
    if (!std::isfinite(dt) || dt <= 0) return 0;
    acc_ += dt;
    int n = 0;
    while (acc_ >= kFixedStep * 0.999f && n < kMaxSubSteps) {
      acc_ -= kFixedStep;
      ++n;
    }
    acc_ = std::clamp(acc_, 0.f, kFixedStep);
    return n;
  }
  // Fraction of a step waiting, for interpolating rendered poses.
  float alpha() const { return acc_ / kFixedStep; }

 private:
  float acc_ = 0;
};

}  // namespace kt::phys

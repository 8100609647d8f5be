#pragma once
// Goals of an animator's inverse-kinematics pass: where a hand or foot should reach and where
// the head should look, each with a weight from 0 (the animation alone) to 1 (fully there).
// Game code sets them in onAnimatorIK; the figure's pose reaches for them after its animation.
#include <array>
#include <cstddef>

#include "platform/math/math.h"

namespace kt {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr std::size_t kIKGoalCount = 4;

struct IKGoal {
  Vec3 position{};
  Quat rotation{};
  float positionWeight = 0;
  float rotationWeight = 0;
};

struct IKGoals {
  std::array<IKGoal, kIKGoalCount> goals{};
  Vec3 lookAt{};
  float lookAtWeight = 0;
  IKGoal& operator[](AvatarIKGoal g) { return goals[static_cast<std::size_t>(g)]; }
  const IKGoal& operator[](AvatarIKGoal g) const { return goals[static_cast<std::size_t>(g)]; }
};

}  // namespace kt

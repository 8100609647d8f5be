#pragma once
// Reaching after the animation: a hand or foot towards an inverse-kinematics goal (a two-bone
// solution: upper limb, lower limb, the bend on the side of a pole) and the head towards a
// look target. Which joints make each limb is a table row, as the figure's states are.
#include <vector>

#include "platform/core/ik_goals.h"
#include "platform/math/math.h"
#include "platform/world/figure_pose.h"

namespace kt {

struct TwoBoneReach {
  Vec3 joint;    // elbow or knee
  Vec3 end;      // hand or foot
  bool reached;  // false: the target is out of reach (the limb points at it, straight) or too near
};

// `root` the shoulder or hip, limb lengths `upper` and `lower`, `pole` the side the middle joint
// bends to. A target beyond the limb's length or closer than its folded length is clamped.
TwoBoneReach solveTwoBone(Vec3 root, Vec3 target, float upper, float lower, Vec3 pole);

// A limb of the figure that can reach: its goal, its two joints, their lengths in metres of a
// 1.2 m figure and the way the middle joint bends in the figure's own space.
struct ReachLimb {
  AvatarIKGoal goal;
  Joint upper, lower;
  float upperLength, lowerLength;
  Vec3 pole;
};
const std::vector<ReachLimb>& reachLimbs();

// How far the head turns towards a look target, in degrees.
inline constexpr float kLookYawLimit = 75.f, kLookPitchLimit = 45.f;

// Bends the figure's joints (already posed by its animation) towards the animator's goals.
void reachForGoals(FigurePose& pose, const IKGoals& goals);

}  // namespace kt

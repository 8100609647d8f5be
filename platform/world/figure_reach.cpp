/*
 * Bends an already posed figure towards its goals. For each limb with a weighted goal,
 * reachForGoals measures the limb in the world, has solveTwoBone place the middle joint and the
 * end, and aims the upper and then the lower joint along the two directions found. The head is
 * handled last, with clamped yaw and pitch in the space of its parent. Weights mix each result
 * with the rotation the animation left, so this has to run after the pose is applied.
 */
#include "platform/world/figure_reach.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace kt {
namespace {

// Shortest rotation taking direction a onto direction b.
Quat fromTo(Vec3 a, Vec3 b) {
  a = a.normalized();
  b = b.normalized();
  float d = dot(a, b);
  if (d > 0.99999f) return {};
  // For opposite directions the cross product vanishes and gives no axis, so any perpendicular one
  // serves: from X, or from Y when `a` lies along X.
  if (d < -0.99999f) {
    Vec3 axis = cross(a, {1, 0, 0});
    if (axis.length() < 1e-3f) axis = cross(a, {0, 1, 0});
    return Quat::axisAngle(axis, 180);
  }
  Vec3 c = cross(a, b);
  // Adding 1 to the dot product gives the half-angle quaternion once normalized: at a right angle
  // it is a unit axis with w = 1, which is 90 degrees.
  return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Quat nlerp(Quat a, Quat b, float t) {
  // A quaternion and its negative are the same rotation; flipping the sign makes the mix take the
  // shorter way.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

// `dir` must be of unit length. When the hint is parallel to it nothing is left after the
// projection, so a world axis not close to `dir` stands in.
Vec3 perpendicular(Vec3 dir, Vec3 hint) {
  Vec3 p = hint - dir * dot(hint, dir);
  if (p.length() < 1e-4f) p = cross(dir, std::fabs(dir.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0});
  return p.normalized();
}

// Turns a joint (in world space) so that its limb, hanging along local −Y, points along `dir`.
void aim(Transform& t, Vec3 dir, float weight) {
  Transform* parent = t.parent();
  Quat parentRot = parent ? parent->rotation() : Quat{};
  Quat world = t.rotation();
  // The turn is found in world space and applied on top of the present rotation, then taken back
  // into the parent's space, since only the local rotation can be set.
  Quat wanted = fromTo(world.rotate({0, -1, 0}), dir) * world;
  t.localRotation = nlerp(t.localRotation, (parentRot.conjugate() * wanted).normalized(), weight);
}

}  // namespace

TwoBoneReach solveTwoBone(Vec3 root, Vec3 target, float upper, float lower, Vec3 pole) {
  Vec3 toTarget = target - root;
  float want = toTarget.length();
  // A target at the root itself has no direction, so the limb hangs straight down.
  Vec3 dir = want > 1e-6f ? toTarget / want : Vec3{0, -1, 0};
  const float longest = upper + lower, shortest = std::fabs(upper - lower);
  // A hair short of straight, so the bend keeps its side when the target comes back in reach.
  float d = std::clamp(want, shortest + 1e-4f, longest * 0.9999f);
  bool reached = want <= longest + 1e-4f && want >= shortest - 1e-4f;
  // Law of cosines for the angle at the root. With limbs of 0.2 and 0.19 and a target 0.3 away,
  // cosA is 0.7825 and sinA about 0.623, so the elbow lies 0.157 along the line and 0.125 to the
  // pole's side.
  float cosA = std::clamp((upper * upper + d * d - lower * lower) / (2 * upper * d), -1.f, 1.f);
  float sinA = std::sqrt(1 - cosA * cosA);
  Vec3 bend = perpendicular(dir, pole);
  Vec3 joint = root + (dir * cosA + bend * sinA) * upper;
  Vec3 end = root + dir * d;
  return {joint, end, reached};
}

const std::vector<ReachLimb>& reachLimbs() {
  // Elbows bend back and out, knees forward.
  static const std::vector<ReachLimb> kLimbs = {
      {AvatarIKGoal::LeftHand, Joint::ArmL, Joint::ElbowL, 0.2f, 0.19f, {-0.4f, -0.3f, -1}},
      {AvatarIKGoal::RightHand, Joint::ArmR, Joint::ElbowR, 0.2f, 0.19f, {0.4f, -0.3f, -1}},
      {AvatarIKGoal::LeftFoot, Joint::LegL, Joint::KneeL, 0.22f, 0.2f, {0, 0, 1}},
      {AvatarIKGoal::RightFoot, Joint::LegR, Joint::KneeR, 0.22f, 0.2f, {0, 0, 1}},
  };
  return kLimbs;
}

void reachForGoals(FigurePose& pose, const IKGoals& goals) {
  auto jointObject = [&](Joint j) { return pose.joints[static_cast<std::size_t>(j)].get(); };
  for (const ReachLimb& limb : reachLimbs()) {
    const IKGoal& g = goals[limb.goal];
    GameObject* upper = jointObject(limb.upper);
    GameObject* lower = jointObject(limb.lower);
    if (g.positionWeight <= 0 || !upper || !lower) continue;
    Transform& u = upper->transform();
    Transform& l = lower->transform();
    Vec3 root = u.position();
    float upperLength = distance(root, l.position());
    if (upperLength < 1e-5f) continue;
    // The upper length is measured between the joints, so it includes the model's scale; the lower
    // keeps the table's proportion. An upper arm measured as 0.3 gives 0.3 × 0.19 / 0.2 = 0.285.
    float lowerLength = limb.lowerLength * upperLength / limb.upperLength;
    Transform* body = u.parent();
    Vec3 pole = body ? body->rotation().rotate(limb.pole) : limb.pole;
    TwoBoneReach r = solveTwoBone(root, g.position, upperLength, lowerLength, pole);
    // The upper joint goes first, because turning it also turns the lower one, whose aim starts
    // from its new world rotation.
    aim(u, r.joint - root, g.positionWeight);
    aim(l, r.end - r.joint, g.positionWeight);
  }
  GameObject* head = jointObject(Joint::Head);
  if (goals.lookAtWeight <= 0 || !head) return;
  Transform& h = head->transform();
  Transform* body = h.parent();
  Quat bodyRot = body ? body->rotation() : Quat{};
  // From the middle of the face, not the neck.
  Vec3 eyes = h.position() + bodyRot.rotate({0, 0.2f * pose.scale, 0});
  // In the parent's space a leaning or turned body is already accounted for, and the angles can be
  // set as a local rotation.
  Vec3 d = bodyRot.conjugate().rotate(goals.lookAt - eyes);
  if (d.length() < 1e-4f) return;
  // A target as far to +X as it is ahead gives 45 degrees; one behind stops at the limit. Pitch is
  // negated below because positive x looks down.
  float yaw = std::clamp(std::atan2(d.x, d.z) * kRadToDeg, -kLookYawLimit, kLookYawLimit);
  float pitch = std::clamp(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRadToDeg, -kLookPitchLimit,
                           kLookPitchLimit);
  h.localRotation = nlerp(h.localRotation, Quat::euler({pitch, yaw, 0}), goals.lookAtWeight);
}

}  // namespace kt

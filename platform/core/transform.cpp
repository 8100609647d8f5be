/*
 * Works out world placement by recursing up the parent chain to the root. Nothing is cached, so a
 * change to an ancestor shows in the next read. The world setters go the other way: they express
 * the value in the parent's space and store only the local part.
 */
#include "platform/core/transform.h"

#include "platform/core/game_object.h"

namespace kt {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
  Mat4 local = Mat4::trs(localPosition, localRotation, localScale);
  Transform* p = parent();
  return p ? p->localToWorld() * local : local;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->transformPoint(localPosition) : localPosition;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  // Undo translation, rotation and scale of every level, outermost first.
  Transform* p = parent();
  Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
  Vec3 d = localRotation.conjugate().rotate(inParent - localPosition);
  // A zero scale can't be undone, so that axis divides by 1 instead of by zero.
  auto safe = [](float s) { return s == 0 ? 1.f : s; };
  return {d.x / safe(localScale.x), d.y / safe(localScale.y), d.z / safe(localScale.z)};
}

void Transform::setPosition(Vec3 world) {
  Transform* p = parent();
  localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? (p->rotation() * localRotation).normalized() : localRotation;
}

void Transform::setRotation(Quat world) {
  Transform* p = parent();
  localRotation = p ? (p->rotation().conjugate() * world).normalized() : world;
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale().scaled(localScale) : localScale;
}

// Aims with yaw and pitch only and leaves roll at 0: a target straight along +x gives yaw 90,
// pitch 0. A target at the object's own position leaves the rotation alone.
void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 f = (target - position()).normalized();
  if (f.length() < 1e-6f) return;
  float yaw = std::atan2(f.x, f.z) * kRadToDeg;
  float pitch = -std::asin(f.y < -1 ? -1 : (f.y > 1 ? 1 : f.y)) * kRadToDeg;
  (void)worldUp;
  setRotation(Quat::euler({pitch, yaw, 0}));
}

}  // namespace kt

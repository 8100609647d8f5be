/*
 * Keeps an object's placement as three local values that can be written directly; world values are
 * computed from them and the parent chain on each call. World setters convert back to local ones,
 * so moving a parent afterwards carries the child along.
 */
#pragma once
#include "platform/math/math.h"

namespace kt {

class GameObject;

// Placement of an object relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 lossyScale() const;
  Vec3 localEulerAngles() const { return localRotation.toEuler(); }
  void setLocalEulerAngles(Vec3 deg) { localRotation = Quat::euler(deg); }
  Vec3 eulerAngles() const { return rotation().toEuler(); }
  void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }

  Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
  Vec3 right() const { return rotation().rotate({1, 0, 0}); }
  Vec3 up() const { return rotation().rotate({0, 1, 0}); }
  // The offset runs along world axes, not the object's own.
  void translate(Vec3 d) { setPosition(position() + d); }
  void lookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});

  Mat4 localToWorld() const;
  Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
  Vec3 inverseTransformPoint(Vec3 world) const;

 private:
  // Back pointer, not ownership: the owner must outlive its transform.
  GameObject* owner_;
};

}  // namespace kt

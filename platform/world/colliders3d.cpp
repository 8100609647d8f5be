/*
 * Turns collider components into physics shapes and gathers what gameplay code asks of a
 * Rigidbody. Components attach to the scene's Physics3D when enabled and detach when disabled.
 * appendShapes() produces shapes at the object's scale, while signature() reduces the fields
 * behind them to comparable numbers. Velocities and forces are only stored as pending values here,
 * not applied.
 */
#include "platform/world/colliders3d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/world/physics3d.h"

namespace kt {
namespace {
Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
}  // namespace

void Collider3D::onEnable() {
  system_ = &Physics3D::of(scene());
  system_->attach(*this);
}

void Collider3D::onDisable() {
  if (system_) system_->detach(*this);
  // Cleared so that a disabled collider holds no pointer to the system and a second call does
  // nothing.
  system_ = nullptr;
}

void Collider3D::describe(Fields& f) {
  f.field("isTrigger", isTrigger)
      .field("friction", material.friction)
      .field("bounciness", material.bounciness)
      .field("rollingFriction", material.rollingFriction);
}

void BoxCollider::appendShapes(std::vector<phys::Shape3>& out, Vec3 scale) const {
  Vec3 s = absScale(scale);
  Vec3 half = size.scaled(s) * 0.5f;
  // Extents use the absolute scale, the centre the signed one: x scale -2 with size 1 and centre
  // 0.5 gives half extent 1 and centre -1. The minimum keeps a flat box from having zero
  // thickness.
  out.push_back(phys::Shape3::box({std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), std::max(half.z, 1e-3f)},
                                  center.scaled(scale)));
}
Collider3D::Signature BoxCollider::signature() const {
  Signature s = baseSignature();
  // A field that changes the shape needs a slot here, or its change leaves the signature the same.
  s[4] = size.x, s[5] = size.y, s[6] = size.z;
  return s;
}
void BoxCollider::describe(Fields& f) {
  Collider3D::describe(f);
  f.field("sizeX", size.x);
  f.field("sizeY", size.y);
  f.field("sizeZ", size.z);
}

void SphereCollider::appendShapes(std::vector<phys::Shape3>& out, Vec3 scale) const {
  Vec3 s = absScale(scale);
  // A sphere can't be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, 1)
  // becomes 1.
  float r = radius * std::max({s.x, s.y, s.z});
  out.push_back(phys::Shape3::sphere(std::max(r, 1e-3f), center.scaled(scale)));
}
Collider3D::Signature SphereCollider::signature() const {
  Signature s = baseSignature();
  s[4] = radius;
  return s;
}
void SphereCollider::describe(Fields& f) {
  Collider3D::describe(f);
  f.field("radius", radius);
}

void CapsuleCollider::appendShapes(std::vector<phys::Shape3>& out, Vec3 scale) const {
  Vec3 s = absScale(scale);
  float r = std::max(radius * std::max(s.x, s.z), 1e-3f);
  // height includes both round ends: height 2 with radius 0.5 leaves 1 straight. Height 0.8 would
  // leave less than nothing, so it is clamped to 0 and the ends alone remain.
  float straight = std::max(height * s.y - 2 * r, 0.f);
  out.push_back(phys::Shape3::capsule(r, straight, center.scaled(scale)));
}
Collider3D::Signature CapsuleCollider::signature() const {
  Signature s = baseSignature();
  s[4] = radius, s[5] = height;
  return s;
}
void CapsuleCollider::describe(Fields& f) {
  Collider3D::describe(f);
  f.field("radius", radius);
  f.field("height", height);
}

void MeshCollider::appendShapes(std::vector<phys::Shape3>& out, Vec3 scale) const {
  // Each shape is copied, so scaling never builds up in the stored ones.
  for (phys::Shape3 sh : shapes) {
    Vec3 s = absScale(scale);
    sh.offset = sh.offset.scaled(scale);
    sh.halfExtents = sh.halfExtents.scaled(s);
    sh.radius *= std::max({s.x, s.y, s.z});
    sh.height *= s.y;
    out.push_back(sh);
  }
}
Collider3D::Signature MeshCollider::signature() const {
  Signature s = baseSignature();
  // The shape count alone would miss a swap for equally many other shapes; the revision can tell
  // them apart.
  s[4] = static_cast<float>(revision_);
  s[5] = static_cast<float>(shapes.size());
  return s;
}

Rigidbody::Applied Rigidbody::wanted() const {
  return {mass, drag, angularDrag, isKinematic, useGravity,
          {freezePositionX, freezePositionY, freezePositionZ, freezeRotationX, freezeRotationY, freezeRotationZ}};
}

Vec3 Rigidbody::velocity() const {
  // A value set but not yet taken over wins, so reading right after setVelocity() returns the new
  // velocity.
  if (pendingVelocity_) return *pendingVelocity_;
  return system_ ? system_->velocityOf(gameObject()) : Vec3{};
}
void Rigidbody::setVelocity(Vec3 v) {
  // NaN and infinity carry through the sum, so one test covers all three components. A rejected
  // value leaves an earlier pending one in place.
  if (std::isfinite(v.x + v.y + v.z)) pendingVelocity_ = v;
}
Vec3 Rigidbody::angularVelocity() const {
  if (pendingAngular_) return *pendingAngular_;
  return system_ ? system_->angularVelocityOf(gameObject()) : Vec3{};
}
void Rigidbody::setAngularVelocity(Vec3 v) {
  if (std::isfinite(v.x + v.y + v.z)) pendingAngular_ = v;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (!std::isfinite(force.x + force.y + force.z)) return;
  switch (mode) {
    // Calls add up, with forces and impulses kept apart.
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    // An impulse is mass times change in velocity: mass 2 and a change of 3 add 6. A negative mass
    // counts as 0.
    case ForceMode::VelocityChange: pendingImpulse_ += force * std::max(mass, 0.f); break;
  }
}

// Overwrites all six flags, so switching off also clears axes that were frozen one by one.
void Rigidbody::freezeAll(bool on) {
  freezePositionX = freezePositionY = freezePositionZ = on;
  freezeRotationX = freezeRotationY = freezeRotationZ = on;
}

void Rigidbody::onEnable() {
  system_ = &Physics3D::of(scene());
  system_->attach(*this);
}
void Rigidbody::onDisable() {
  if (system_) system_->detach(*this);
  system_ = nullptr;
}

void Rigidbody::describe(Fields& f) {
  f.field("mass", mass);
  f.field("isKinematic", isKinematic);
  f.field("useGravity", useGravity);
  f.field("drag", drag);
  f.field("angularDrag", angularDrag);
  f.field("freezePositionX", freezePositionX);
  f.field("freezePositionY", freezePositionY);
  f.field("freezePositionZ", freezePositionZ);
  f.field("freezeRotationX", freezeRotationX);
  f.field("freezeRotationY", freezeRotationY);
  f.field("freezeRotationZ", freezeRotationZ);
  f.op("FreezeAll", [this] { freezeAll(true); });
  f.op("UnfreezeAll", [this] { freezeAll(false); });
}

}  // namespace kt

/*
 * Turns 2D collider settings into physics shapes and registers colliders and bodies with the
 * scene's Physics2D while they are enabled. collider() works the object's scale into the shape,
 * while signature() packs the unscaled settings into a few floats that can be compared to notice
 * an edit.
 */
#include "platform/world/colliders2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/world/physics2d.h"

namespace kt {

void Collider2D::onEnable() {
  system_ = &Physics2D::of(scene());
  system_->attach(*this);
}
void Collider2D::onDisable() {
  if (system_) system_->detach(*this);
  system_ = nullptr;
}
void Collider2D::describe(Fields& f) {
  f.field("isTrigger", isTrigger);
  f.field("sortingOrder", sortingOrder);
}

phys::Collider2 BoxCollider2D::collider(Vec2 scale) const {
  // Half extents must be positive, so a mirrored scale loses its sign here but keeps it in the
  // offset: size 2 by 1 at scale (-3, 1) gives 3 by 0.5, with the offset flipped in x.
  phys::Collider2 c = phys::Collider2::box({std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f});
  c.offset = {offset.x * scale.x, offset.y * scale.y};
  return c;
}
Collider2D::Signature BoxCollider2D::signature() const {
  Signature s = baseSignature();
  // The base fills slots 0 to 3, which leaves 4 and 5 for the shape's own values.
  s[4] = size.x, s[5] = size.y;
  return s;
}
void BoxCollider2D::describe(Fields& f) {
  Collider2D::describe(f);
  f.field("sizeX", size.x);
  f.field("sizeY", size.y);
}

phys::Collider2 CircleCollider2D::collider(Vec2 scale) const {
  // A circle cannot stretch into an ellipse, so the larger axis decides: radius 0.5 at scale (2,
  // -3) gives 1.5.
  phys::Collider2 c = phys::Collider2::circle(radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
  c.offset = {offset.x * scale.x, offset.y * scale.y};
  return c;
}
Collider2D::Signature CircleCollider2D::signature() const {
  Signature s = baseSignature();
  s[4] = radius;
  return s;
}
void CircleCollider2D::describe(Fields& f) {
  Collider2D::describe(f);
  f.field("radius", radius);
}

phys::Collider2 PolygonCollider2D::collider(Vec2 scale) const {
  std::vector<Vec2> pts;
  // The offset is added to each point before scaling, so the shape's own offset is not set as it
  // is for boxes and circles.
  for (Vec2 p : points) pts.push_back({(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y});
  return phys::Collider2::polygon(std::move(pts));
}
Collider2D::Signature PolygonCollider2D::signature() const {
  Signature s = baseSignature();
  s[4] = static_cast<float>(points.size());
  for (Vec2 p : points) s[5] += p.x * 3.1f + p.y * 7.3f;
  return s;
}

// While disabled there is no system to ask: the velocity reads as zero and a set is dropped.
Vec2 Rigidbody2D::velocity() const { return system_ ? system_->velocityOf(gameObject()) : Vec2{}; }
void Rigidbody2D::setVelocity(Vec2 v) {
  if (system_) system_->setVelocityOf(gameObject(), v);
}
void Rigidbody2D::onEnable() {
  system_ = &Physics2D::of(scene());
  system_->attach(*this);
}
void Rigidbody2D::onDisable() {
  if (system_) system_->detach(*this);
  system_ = nullptr;
}
void Rigidbody2D::describe(Fields& f) {
  f.field("bodyType", bodyType);
  f.field("gravityScale", gravityScale);
  f.field("freezeRotation", freezeRotation);
}

}  // namespace kt

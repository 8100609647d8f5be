/*
 * Moves an upright capsule through the Bullet world by sweeping its shape, not by forces. The
 * constructor creates a kinematic body and registers an action, so Bullet calls updateAction in
 * each simulation step. That reads the stored walk velocity, then lifts, walks and drops the
 * capsule with sweep() and writes the pose back with the stored yaw. onGround and fallSpeed carry
 * over from one step to the next, so a step's drop depends on how the previous one ended.
 */
#include "platform/physics/character.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/world3d_impl.h"

namespace kt::phys {
namespace {

// Character is absent from this mask, so bodies in that group do not stop a sweep.
constexpr std::uint32_t kBlocks = group::Static | group::Dynamic | group::Kinematic | group::Vehicle;
constexpr float kSkin = 0.02f;  // gap kept to surfaces so sweeps never start inside them

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  // Normalizing needs from and to to differ; sweep() returns early for tiny moves, which
  // guarantees that.
  SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestConvexResultCallback(from, to), self_(self), dir_((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_clientObject == self_) return false;
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & kBlocks) != 0;
  }
  // Returning without calling the base leaves the closest fraction alone, so the hit is ignored.
  // Surfaces parallel to the move are dropped too, such as a flat floor under a horizontal walk,
  // where the dot product is 0.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we are moving away from do not block (we may already touch them).
    if (n.dot(dir_) >= -1e-3f) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }
  const btCollisionObject* self_;
  btVector3 dir_;
};

}  // namespace

struct Character::Impl : btActionInterface {
  Impl(World3D& w, const CharacterDesc& d);
  ~Impl() override;
  void updateAction(btCollisionWorld*, btScalar dt) override;
  void debugDraw(btIDebugDraw*) override {}

  // Moves the capsule centre by `move`, stopping at the first blocking surface.
  // Returns the fraction moved and the surface normal of the hit, if any.
  float sweep(btVector3& centre, const btVector3& move, btVector3* normal) const;
  btVector3 centreOf(Vec3 f) const { return toBt(f) + btVector3(0, half, 0); }
  void writePose(const btVector3& centre);

  World3D& world;
  CharacterDesc desc;
  float half;  // centre height above the feet
  BodyId id;
  btCapsuleShape sweepShape;
  btVector3 walk{0, 0, 0};
  float fallSpeed = 0;
  bool onGround = false;
  float yaw = 0;
};

Character::Impl::Impl(World3D& w, const CharacterDesc& d)
    : world(w), desc(d), half(0), sweepShape(0.1f, 0.1f) {
  // The order matters: the height limit uses the cleaned radius, and the step limit uses the
  // cleaned height. With radius 0.3 a finite height is raised to at least 0.61, which leaves a
  // straight part of 0.01.
  desc.radius = std::isfinite(desc.radius) ? std::clamp(desc.radius, 0.05f, 5.f) : 0.3f;
  desc.height = std::isfinite(desc.height) ? std::max(desc.height, desc.radius * 2.f + 0.01f) : 1.2f;
  desc.stepHeight = std::isfinite(desc.stepHeight) ? std::clamp(desc.stepHeight, 0.f, desc.height * 0.5f) : 0.3f;
  desc.gravity = std::isfinite(desc.gravity) ? std::max(desc.gravity, 0.f) : 9.81f;
  if (!std::isfinite(desc.maxSlopeDegrees)) desc.maxSlopeDegrees = 50;
  if (!std::isfinite(desc.feet.x + desc.feet.y + desc.feet.z)) desc.feet = {};
  yaw = std::isfinite(desc.yawDegrees) ? desc.yawDegrees : 0.f;
  half = desc.height * 0.5f;
  float straight = desc.height - 2.f * desc.radius;
  // The swept shape is a hair thinner than the body so resting contact never blocks it.
  sweepShape = btCapsuleShape(desc.radius - 0.005f, straight);
  BodyDesc bd;
  bd.shapes = {Shape3::capsule(desc.radius, straight)};
  bd.pose = {desc.feet + Vec3{0, half, 0}, Quat::axisAngle({0, 1, 0}, yaw)};
  bd.kinematic = true;
  bd.mass = 70;
  bd.user = desc.user;
  bd.groupOverride = group::Character;
  id = world.create(bd);
  world.impl().world.addAction(this);
}

Character::Impl::~Impl() {
  // Bullet holds a raw pointer to the action, so it must be unregistered before this object and
  // its body go.
  world.impl().world.removeAction(this);
  world.destroy(id);
}

float Character::Impl::sweep(btVector3& centre, const btVector3& move, btVector3* normal) const {
  // Also protects the division by len below and the normalizing in SweepCallback.
  if (move.length2() < 1e-10f) return 1;
  btTransform from(btQuaternion::getIdentity(), centre), to(btQuaternion::getIdentity(), centre + move);
  Body3* self = world.impl().body(id);
  SweepCallback cb(from.getOrigin(), to.getOrigin(), self ? self->object.get() : nullptr);
  world.impl().world.convexSweepTest(&sweepShape, from, to, cb, 0.f);
  if (!cb.hasHit()) {
    centre += move;
    return 1;
  }
  float len = move.length();
  // The skin is a length, so it is turned into a fraction of the move. A 0.1 m move hit at 0.5
  // gives 0.5 - 0.2 = 0.3, or 0.03 m travelled. A surface nearer than the skin gives 0, never a
  // step backwards.
  float f = std::max(0.f, cb.m_closestHitFraction - kSkin / len);
  centre += move * f;
  if (normal) *normal = cb.m_hitNormalWorld.normalized();
  return f;
}

void Character::Impl::writePose(const btVector3& centre) {
  Body3* b = world.impl().body(id);
  if (!b) return;
  b->object->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), yaw * kDegToRad), centre));
}

void Character::Impl::updateAction(btCollisionWorld*, btScalar dt) {
  Body3* b = world.impl().body(id);
  if (!b || !b->enabled) return;
  btVector3 c = b->object->getWorldTransform().getOrigin();
  // A surface is walkable when its normal's y reaches this cosine; 50 degrees gives about 0.643.
  float minUp = std::cos(desc.maxSlopeDegrees * kDegToRad);

  // 1. Lift by the step height so low kerbs pass under the capsule.
  btVector3 lifted = c;
  sweep(lifted, btVector3(0, desc.stepHeight, 0), nullptr);
  // A low ceiling can cut the lift short, so the height really gained is measured and step 3 gives
  // back that amount.
  float lift = lifted.y() - c.y();
  c = lifted;

  // 2. Walk, sliding along what blocks the way (walls are flattened to vertical).
  btVector3 move = walk * dt;
  for (int i = 0; i < 3 && move.length2() > 1e-10f; ++i) {
    btVector3 n;
    float f = sweep(c, move, &n);
    if (f >= 1) break;
    btVector3 rest = move * (1 - f);
    n.setY(0);
    // A normal with no horizontal part gives no wall to slide along, so the rest of the move is
    // dropped.
    if (n.length2() < 1e-6f) break;
    n.normalize();
    // Removes the part of the move that goes into the wall. With rest (0.1, 0, 0.1) and n (-1, 0,
    // 0) the dot product is -0.1, leaving (0, 0, 0.1) for the next pass.
    move = rest - n * rest.dot(n);
  }

  // 3. Drop back down by the lift plus this step's fall; land on walkable ground.
  fallSpeed = onGround ? 0.f : fallSpeed + desc.gravity * dt;
  // The extra half step applies only when the last step ended on ground, so the capsule follows
  // ground that falls away. With stepHeight 0.3 it reaches 0.15 below the starting height.
  float drop = lift + (onGround ? desc.stepHeight * 0.5f : 0.f) + fallSpeed * dt;
  btVector3 n(0, 1, 0);
  float f = sweep(c, btVector3(0, -drop, 0), &n);
  // A slope that is too steep still stops the sweep but does not count as ground, so fallSpeed is
  // kept and goes on growing.
  onGround = f < 1 && n.y() >= minUp;
  if (onGround) fallSpeed = 0;
  writePose(c);
}

Character::Character(World3D& world, const CharacterDesc& desc) : impl_(std::make_unique<Impl>(world, desc)) {}
Character::~Character() = default;

void Character::setWalkVelocity(Vec3 v) {
  if (std::isfinite(v.x) && std::isfinite(v.z)) impl_->walk = btVector3(v.x, 0, v.z);
}
void Character::setYaw(float degrees) {
  if (std::isfinite(degrees)) impl_->yaw = degrees;
}
void Character::teleport(Vec3 feet) {
  if (!std::isfinite(feet.x + feet.y + feet.z)) return;
  impl_->fallSpeed = 0;
  // Clearing both values keeps the first step at the new place from using the old ground contact
  // or fall. The walk velocity stays.
  impl_->onGround = false;
  Pose p{feet + Vec3{0, impl_->half, 0}, Quat::axisAngle({0, 1, 0}, impl_->yaw)};
  impl_->world.setPose(impl_->id, p);
}
Vec3 Character::feet() const { return impl_->world.pose(impl_->id).position - Vec3{0, impl_->half, 0}; }
bool Character::grounded() const { return impl_->onGround; }
BodyId Character::body() const { return impl_->id; }

}  // namespace kt::phys

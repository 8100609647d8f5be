/*
 * Wraps a Bullet dynamics world behind BodyId handles. create() checks a description, builds the
 * shapes and a rigid body or ghost, and keeps them in a Body3 that Bullet objects point back to
 * through their user pointer. step() turns game time into fixed steps; each one applies pending
 * forces, simulates, then gathers contact pairs and zone pairs for the trackers to turn into
 * events. A body's group fixes its pair filter at insertion, so a change of group needs a remove
 * and a new insert. Calls with a dead handle do nothing or return a default value.
 */
#include "platform/physics/world3d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/world3d_impl.h"

namespace kt::phys {
namespace {

// NaN or infinity would spread through Bullet's solver and broad phase, so create() refuses it,
// vector setters drop it and queries return nothing.
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Null for an object with no Body3 behind it, such as the probe in overlapSphere, so callers test
// the result.
Body3* owner(const btCollisionObject* o) { return static_cast<Body3*>(o->getUserPointer()); }

// Ground and walls are not zone members: a zone on the road never "contains" the road.
constexpr std::uint32_t kZoneMembers = group::Dynamic | group::Kinematic | group::Character | group::Vehicle;

struct AnyContact : btCollisionWorld::ContactResultCallback {
  // A positive threshold makes compounds use closest-point tests on their children; with 0
  // a compound child box reports nothing to a one-off pair test.
  AnyContact() { m_closestDistanceThreshold = 1e-3f; }
  bool hit = false;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // The threshold also lets through points still apart: a gap of 0.0005 is reported here but is
    // no hit.
    if (cp.getDistance() <= 0) hit = true;
    return 0;
  }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  explicit OverlapCollector(std::uint32_t m) : mask(m) { m_closestDistanceThreshold = 1e-3f; }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    // One side is the probe, whose null owner drops out. A body touching at several points is
    // added more than once; overlapSphere removes the repeats.
    for (const btCollisionObjectWrapper* w : {w0, w1}) {
      Body3* b = owner(w->getCollisionObject());
      if (b) found.push_back(b->id);
    }
    return 0;
  }
  std::uint32_t mask;
  std::vector<BodyId> found;
};

// Marks a body whose surface swallows bounces (the object's third user index is ours).
constexpr int kDeadens = 1;

// A ball bounces off dead ground: the bouncier surface decides (Bullet multiplies by default,
// which would make every bounce need two bouncy surfaces), unless one swallows bounces.
btScalar combinedBounce(const btCollisionObject* a, const btCollisionObject* b) {
  // Ball 0.8 on ground 0 gives max = 0.8; with either one marked kDeadens it gives min = 0.
  if (a->getUserIndex3() == kDeadens || b->getUserIndex3() == kDeadens)
    return std::min(a->getRestitution(), b->getRestitution());
  return std::max(a->getRestitution(), b->getRestitution());
}

// Each value is judged alone: friction 0.6 with bounciness 1.5 gives 0.6 and 1, while bounciness
// -0.2 gives the default and leaves friction at 0.6.
PhysicsMaterial sane(PhysicsMaterial m) {
  auto ok = [](float v) { return std::isfinite(v) && v >= 0; };
  PhysicsMaterial d;
  return {ok(m.friction) ? m.friction : d.friction, ok(m.bounciness) ? std::min(m.bounciness, 1.f) : d.bounciness,
          ok(m.rollingFriction) ? m.rollingFriction : d.rollingFriction, m.bounceCombine};
}

void applyMaterial(btCollisionObject& o, const PhysicsMaterial& m) {
  o.setFriction(m.friction);
  o.setRestitution(m.bounciness);
  o.setRollingFriction(m.rollingFriction);
  // Spheres also need spinning friction, or a ball rolled to rest keeps turning on its spot.
  o.setSpinningFriction(m.rollingFriction);
  // combinedBounce tests this index and material() reads the combine mode back from it, so it must
  // not be used for anything else.
  o.setUserIndex3(m.bounceCombine == BounceCombine::Deader ? kDeadens : 0);
}

}  // namespace

// Bullet needs each side's mask to hold the other's group, so a bit added to one case needs its
// partner in the other. Static and Character leave each other out, as do Static and Kinematic. A
// value with several bits set matches no case and gets All.
std::uint32_t collidesWith(std::uint32_t g) {
  using namespace group;
  switch (g) {
    case Static: return Dynamic | Vehicle;
    case Dynamic: return All;
    case Kinematic: return Dynamic | Vehicle | Trigger | Character;
    case Trigger: return kZoneMembers;
    case Character: return Dynamic | Kinematic | Trigger | Vehicle;
    case Vehicle: return All;
    default: return All;
  }
}

World3D::Impl::Impl() {
  // Without this callback the ghosts' overlap lists stay empty and collectZones finds no
  // candidates.
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
  // A Bullet global: it applies to every Bullet world in the process.
  gCalculateCombinedRestitutionCallback = &combinedBounce;
  // Static bodies keep their boxes; setPose refreshes a moved one itself.
  world.setForceUpdateAllAabbs(false);
  world.setGravity(gravity);
}

// Counts down because each removal shrinks the array. Members are destroyed in reverse order,
// bodies before world, so the world must hold no pointers to them by then.
World3D::Impl::~Impl() {
  // Bodies die after the Bullet world; detach them first.
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
    world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

// Group, mask and bounding box are taken here from the body's current state, so changes made while
// it was out of the world take effect now.
void World3D::Impl::insert(Body3& b) {
  int g = static_cast<int>(b.group), m = static_cast<int>(collidesWith(b.group));
  if (b.rigid) {
    world.addRigidBody(b.rigid, g, m);
    if (!b.gravity) b.rigid->setGravity(btVector3(0, 0, 0));
    b.rigid->activate(true);
  } else {
    world.addCollisionObject(b.object.get(), g, m);
  }
}

void World3D::Impl::remove(Body3& b) {
  if (b.rigid)
    world.removeRigidBody(b.rigid);
  else
    world.removeCollisionObject(b.object.get());
}

World3D::World3D() : impl_(std::make_unique<Impl>()) {}
World3D::~World3D() = default;

// The body joins the world only after all checks and shape building succeed, so a failed call
// leaves nothing behind.
BodyId World3D::create(const BodyDesc& d, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return BodyId{};
  };
  if (!finite(d.pose.position) || !finite(d.pose.rotation)) return fail("pose is not finite");
  if (!std::isfinite(d.mass) || d.mass < 0) return fail("mass must be zero or positive");
  // A trigger with mass passes if it is also kinematic; it becomes a plain ghost with b->kinematic
  // false.
  if (d.trigger && d.mass > 0 && !d.kinematic) return fail("a trigger cannot be a dynamic body");
  auto b = std::make_unique<Body3>();
  bool dynamic = d.mass > 0 && !d.kinematic && !d.trigger;
  if (!buildShapes(d.shapes, dynamic || d.kinematic, b->shapes, error)) return {};
  // Bullet holds only plain pointers to shapes, so b->shapes must keep them alive as long as the
  // object.
  btCollisionShape* shape = b->shapes.back().get();
  btTransform start = toBt(d.pose);
  b->user = d.user;
  b->trigger = d.trigger;
  b->kinematic = d.kinematic && !d.trigger;
  b->gravity = d.gravity;
  // Kept even when Bullet is given 0 below: a kinematic body described with mass 2 gets that mass
  // when setKinematic turns it dynamic.
  b->mass = d.mass;
  if (d.trigger) {
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(shape);
    ghost->setWorldTransform(start);
    ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             btCollisionObject::CF_STATIC_OBJECT);
    b->ghost = ghost.get();
    b->object = std::move(ghost);
    b->group = group::Trigger;
  } else {
    btVector3 inertia(0, 0, 0);
    float mass = dynamic ? d.mass : 0.f;
    if (dynamic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    // No motion state is passed, so Bullet takes the start pose from here and pose() reads the
    // object's own transform.
    info.m_startWorldTransform = start;
    PhysicsMaterial m = sane(d.material);
    info.m_friction = m.friction;
    info.m_restitution = m.bounciness;
    info.m_rollingFriction = m.rollingFriction;
    info.m_spinningFriction = m.rollingFriction;
    info.m_linearDamping = std::clamp(d.linearDamping, 0.f, 1.f);
    info.m_angularDamping = std::clamp(d.angularDamping, 0.f, 1.f);
    auto rb = std::make_unique<btRigidBody>(info);
    // The construction info has no field for the combine mode; this call sets it.
    applyMaterial(*rb, m);
    if (b->kinematic) {
      // Mass 0 marks a body static; a kinematic one must stay non-static to get velocities.
      rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
      // Bullet derives no velocity for a sleeping kinematic body, so this one must stay awake.
      rb->setActivationState(DISABLE_DEACTIVATION);
    }
    // Must be set before insert(), since addRigidBody gives world gravity to dynamic bodies
    // without this flag.
    if (!d.gravity) rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->rigid = rb.get();
    b->object = std::move(rb);
    b->group = b->kinematic ? group::Kinematic : (dynamic ? group::Dynamic : group::Static);
  }
  if (d.groupOverride) b->group = d.groupOverride;
  Body3& ref = *b;
  ref.id = impl_->bodies.insert(std::move(b));
  ref.object->setUserPointer(&ref);
  impl_->insert(ref);
  if (ref.trigger) impl_->zones.push_back(ref.id);
  return ref.id;
}

// The object must leave the Bullet world before its Body3 goes; a disabled one has already left.
// Zone pairs still tracked fail present() for the dead id, so they raise no exit.
void World3D::destroy(BodyId id) {
  Body3* b = impl_->body(id);
  if (!b) return;
  if (b->enabled) impl_->remove(*b);
  auto& z = impl_->zones;
  z.erase(std::remove(z.begin(), z.end(), id), z.end());
  impl_->bodies.take(id);
}

bool World3D::alive(BodyId id) const { return impl_->body(id) != nullptr; }
std::size_t World3D::bodyCount() const { return impl_->bodies.size(); }

std::uint64_t World3D::user(BodyId id) const {
  Body3* b = impl_->body(id);
  return b ? b->user : 0;
}
void World3D::setUser(BodyId id, std::uint64_t user) {
  if (Body3* b = impl_->body(id)) b->user = user;
}

void World3D::setEnabled(BodyId id, bool on) {
  Body3* b = impl_->body(id);
  // Stops an object from being added or removed twice.
  if (!b || b->enabled == on) return;
  b->enabled = on;
  if (on)
    impl_->insert(*b);
  else
    impl_->remove(*b);
}
bool World3D::enabled(BodyId id) const {
  Body3* b = impl_->body(id);
  return b && b->enabled;
}

void World3D::setPose(BodyId id, const Pose& p) {
  Body3* b = impl_->body(id);
  if (!b || !finite(p.position) || !finite(p.rotation)) return;
  btTransform t = toBt(p);
  b->object->setWorldTransform(t);
  // Kinematic bodies skip this: at the next fixed step Bullet derives their velocity from the gap
  // between the interpolation transform and the new one, so a move of 0.1 gives 0.1 / kFixedStep.
  // Other bodies jump with their velocity unchanged.
  if (b->rigid && !b->kinematic) {
    b->rigid->setInterpolationWorldTransform(t);
    b->rigid->setCenterOfMassTransform(t);
    b->rigid->activate(true);
  }
  // Lets raycasts and overlap tests find the new place before the next step. A disabled body has
  // no broad phase proxy to update.
  if (b->enabled) impl_->world.updateSingleAabb(b->object.get());
}

Pose World3D::pose(BodyId id) const {
  Body3* b = impl_->body(id);
  return b ? fromBt(b->object->getWorldTransform()) : Pose{};
}

void World3D::setLinearVelocity(BodyId id, Vec3 v) {
  Body3* b = impl_->body(id);
  if (!b || !b->rigid || !finite(v)) return;
  b->rigid->setLinearVelocity(toBt(v));
  b->rigid->activate(true);
}
Vec3 World3D::linearVelocity(BodyId id) const {
  Body3* b = impl_->body(id);
  return b && b->rigid ? fromBt(b->rigid->getLinearVelocity()) : Vec3{};
}
void World3D::setAngularVelocity(BodyId id, Vec3 v) {
  Body3* b = impl_->body(id);
  if (!b || !b->rigid || !finite(v)) return;
  b->rigid->setAngularVelocity(toBt(v));
  b->rigid->activate(true);
}
Vec3 World3D::angularVelocity(BodyId id) const {
  Body3* b = impl_->body(id);
  return b && b->rigid ? fromBt(b->rigid->getAngularVelocity()) : Vec3{};
}

void World3D::setAxisLock(BodyId id, AxisLock l) {
  Body3* b = impl_->body(id);
  if (!b || !b->rigid) return;
  // Bullet scales velocity changes by these factors. With only posY false, a velocity of (3, 2, 0)
  // becomes (3, 0, 0) below.
  auto f = [](bool free) { return free ? 1.f : 0.f; };
  b->rigid->setLinearFactor(btVector3(f(l.posX), f(l.posY), f(l.posZ)));
  b->rigid->setAngularFactor(btVector3(f(l.rotX), f(l.rotY), f(l.rotZ)));
  // Locked axes also lose their current motion, so a frozen body stops at once.
  btVector3 v = b->rigid->getLinearVelocity() * b->rigid->getLinearFactor();
  btVector3 w = b->rigid->getAngularVelocity() * b->rigid->getAngularFactor();
  b->rigid->setLinearVelocity(v);
  b->rigid->setAngularVelocity(w);
  b->rigid->activate(true);
}

void World3D::setKinematic(BodyId id, bool on) {
  Body3* b = impl_->body(id);
  // Without a stored mass there is no dynamic state to switch to, so static bodies and massless
  // kinematic ones stay as they are.
  if (!b || !b->rigid || b->kinematic == on || b->mass <= 0) return;
  // Bullet files a body by its flags and group when it is added, so these change only while it is
  // out.
  if (b->enabled) impl_->remove(*b);
  b->kinematic = on;
  btRigidBody& rb = *b->rigid;
  if (on) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    // setMassProps(0) has just marked the body static; that flag must come off again.
    rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setActivationState(DISABLE_DEACTIVATION);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    // Only the plain groups swap; one set by groupOverride, such as Vehicle, stays.
    if (b->group == group::Dynamic) b->group = group::Kinematic;
  } else {
    btVector3 inertia(0, 0, 0);
    rb.getCollisionShape()->calculateLocalInertia(b->mass, inertia);
    rb.setMassProps(b->mass, inertia);
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // setActivationState cannot leave DISABLE_DEACTIVATION, and the body would never sleep again,
    // so the state is forced.
    rb.forceActivationState(ACTIVE_TAG);
    // Drops a setPose move no step has used yet. Velocity is not cleared, so the body carries on
    // with what it last had.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    if (b->group == group::Kinematic) b->group = group::Dynamic;
  }
  // setMassProps changes only the local inertia; the world-space tensor is rebuilt from it here.
  rb.updateInertiaTensor();
  if (b->enabled) impl_->insert(*b);
}

void World3D::setGravityEnabled(BodyId id, bool on) {
  Body3* b = impl_->body(id);
  if (!b || !b->rigid) return;
  // insert() reads this field, the flag keeps world gravity from being handed back, and setGravity
  // changes the present pull; the three must agree.
  b->gravity = on;
  btRigidBody& rb = *b->rigid;
  if (on) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(impl_->gravity);
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  rb.activate(true);
}

void World3D::setMaterial(BodyId id, const PhysicsMaterial& m) {
  Body3* b = impl_->body(id);
  if (!b || !b->rigid) return;
  applyMaterial(*b->rigid, sane(m));
  b->rigid->activate(true);
}

PhysicsMaterial World3D::material(BodyId id) const {
  Body3* b = impl_->body(id);
  if (!b || !b->rigid) return {};
  return {b->rigid->getFriction(), b->rigid->getRestitution(), b->rigid->getRollingFriction(),
          b->rigid->getUserIndex3() == kDeadens ? BounceCombine::Deader : BounceCombine::Bouncier};
}

void World3D::addForce(BodyId id, Vec3 f) {
  Body3* b = impl_->body(id);
  if (!b || !b->rigid || !finite(f)) return;
  // Calls add up: 10 and then 5 along x push with 15. A kinematic body's sum is skipped in substep
  // and then cleared.
  b->force += toBt(f);
  b->hasPending = true;
}
void World3D::addTorque(BodyId id, Vec3 t) {
  Body3* b = impl_->body(id);
  if (!b || !b->rigid || !finite(t)) return;
  b->torque += toBt(t);
  b->hasPending = true;
}
void World3D::addImpulse(BodyId id, Vec3 impulse, std::optional<Vec3> at) {
  Body3* b = impl_->body(id);
  if (!b || !b->rigid || b->kinematic || b->mass <= 0 || !finite(impulse)) return;
  if (at && !finite(*at)) return;
  b->rigid->activate(true);
  if (at)
    b->rigid->applyImpulse(toBt(impulse), toBt(*at) - b->rigid->getCenterOfMassPosition());
  else
    b->rigid->applyCentralImpulse(toBt(impulse));
}

void World3D::setGravity(Vec3 g) {
  if (!finite(g)) return;
  // Kept so that setGravityEnabled can give it back to a single body.
  impl_->gravity = toBt(g);
  impl_->world.setGravity(impl_->gravity);
}

void World3D::step(float dt) {
  // Cleared even if no fixed step runs, so old events are not read twice. With several steps the
  // events pile up in step order.
  events_.clear();
  int n = impl_->clock.advance(dt);
  for (int i = 0; i < n; ++i) impl_->substep(events_);
  // Cleared only after the loop, so one addForce acts through all n steps.
  impl_->bodies.forEach([](Body3& b) {
    b.force.setZero();
    b.torque.setZero();
    b.hasPending = false;
  });
}

float World3D::stepAlpha() const { return impl_->clock.alpha(); }

void World3D::Impl::substep(std::vector<Event>& out) {
  bodies.forEach([](Body3& b) {
    // hasPending is set only on bodies with a rigid part, so rigid needs no null test. Bullet
    // clears its own force sums after each stepSimulation, so the force is applied anew every
    // fixed step.
    if (!b.hasPending || !b.enabled || b.kinematic) return;
    b.rigid->activate(true);
    b.rigid->applyCentralForce(b.force);
    b.rigid->applyTorque(b.torque);
  });
  // With 0 as the sub-step limit Bullet runs exactly one step of this length and keeps no time
  // remainder; that is the clock's job.
  world.stepSimulation(kFixedStep, 0, kFixedStep);
  // Contacts first: refreshing the broad phase drops the manifold of a pair that parted during
  // the step, so a ball that struck a wall and bounced clear in one step would raise nothing.
  collectContacts(out);
  // Bodies moved during the step; refresh the broad phase so zone candidates are current.
  world.updateAabbs();
  world.computeOverlappingPairs();
  collectZones(out);
}

void World3D::Impl::collectContacts(std::vector<Event>& out) {
  std::vector<PairKey> now;
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    bool touching = false;
    // Counts points slightly apart, so resting bodies still touch: 0.004 passes, 0.015 does not.
    for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() < 0.01f;
    if (!touching) continue;
    Body3* a = owner(m->getBody0());
    Body3* b = owner(m->getBody1());
    if (!a || !b) continue;
    // Bullet may list the two bodies either way round; ordering by id gives a pair one key, or it
    // would look like a new contact when they swap.
    if (b->id < a->id) std::swap(a, b);
    now.push_back({a->id, b->id});
  }
  contactTracker.update(
      std::move(now),
      [&](const PairKey& p) {
        out.push_back({EventKind::ContactEnter, body(p.a)->user, body(p.b)->user, p.a, p.b});
      },
      [](const PairKey&) {}, [](const PairKey&) { return false; });
}

void World3D::Impl::collectZones(std::vector<Event>& out) {
  std::vector<PairKey> now;
  for (BodyId zid : zones) {
    Body3* z = body(zid);
    if (!z || !z->enabled) continue;
    int n = z->ghost->getNumOverlappingObjects();
    for (int i = 0; i < n; ++i) {
      btCollisionObject* o = z->ghost->getOverlappingObject(i);
      Body3* other = owner(o);
      if (!other || !other->enabled || other->trigger || !(other->group & kZoneMembers)) continue;
      // The broad phase only says the boxes overlap; confirm with the exact shapes.
      AnyContact cb;
      world.contactPairTest(z->ghost, o, cb);
      // The zone goes first and the pair is not sorted, so the zone is the first body in both
      // trigger events.
      if (cb.hit) now.push_back({zid, other->id});
    }
  }
  zoneTracker.update(
      std::move(now),
      [&](const PairKey& p) {
        out.push_back({EventKind::TriggerEnter, body(p.a)->user, body(p.b)->user, p.a, p.b});
      },
      [&](const PairKey& p) {
        // Dereferences both bodies, which is why the last callback checks that they still exist
        // and are enabled.
        out.push_back({EventKind::TriggerExit, body(p.a)->user, body(p.b)->user, p.a, p.b});
      },
      [&](const PairKey& p) { return present(p.a) && present(p.b); });
}

std::optional<RayHit> World3D::raycast(Vec3 origin, Vec3 dir, float maxDist, std::uint32_t mask) const {
  if (!finite(origin) || !finite(dir) || !std::isfinite(maxDist) || maxDist <= 0) return std::nullopt;
  Vec3 d = dir.normalized();
  // A zero direction has no ray to cast.
  if (d == Vec3{}) return std::nullopt;
  btVector3 from = toBt(origin), to = toBt(origin + d * maxDist);
  FilteredRayCallback cb(from, to, mask, nullptr);
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  Body3* b = owner(cb.m_collisionObject);
  if (!b) return std::nullopt;
  // d has length 1, so the hit fraction scales straight to distance: 0.25 of a maxDist of 20 is 5.
  return RayHit{b->id, b->user, fromBt(cb.m_hitPointWorld), fromBt(cb.m_hitNormalWorld.normalized()),
                cb.m_closestHitFraction * maxDist};
}

std::vector<BodyId> World3D::overlapSphere(Vec3 centre, float radius, std::uint32_t mask) const {
  if (!finite(centre) || !std::isfinite(radius) || radius < 0) return {};
  // A radius of 0 becomes 0.0001, so the shape keeps some size.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
  OverlapCollector cb(mask);
  // The probe is never added to the world. This test bypasses the dispatcher's zone filter, so
  // triggers are found when the mask has their group.
  impl_->world.contactTest(&probe, cb);
  std::vector<BodyId> out;
  for (BodyId id : cb.found)
    if (Body3* b = impl_->body(id); b && (b->group & mask)) out.push_back(id);
  // Sorting brings repeats together for unique and returns the ids in ascending order.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<BodyId> World3D::overlapPoint(Vec3 p, std::uint32_t mask) const { return overlapSphere(p, 1e-4f, mask); }

}  // namespace kt::phys

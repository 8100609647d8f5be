/*
 * Keeps a physics world in step with the scene's objects and hands its contacts back to them. An
 * object's entry holds up to two bodies: a solid one from its plain colliders and a zone from its
 * triggers. Attaching only marks the entry dirty; prepare() or buildPending() later builds the
 * bodies. A fixed step runs prepare() on the entries, steps the world, writes simulated poses to
 * the transforms and then delivers events. Bodies carry the entry's key, through which events and
 * queries find the object.
 */
#include "platform/world/physics3d.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/world/colliders3d.h"

namespace kt {

Physics3D::~Physics3D() = default;

Physics3D& Physics3D::of(Scene& scene) {
  if (auto* p = scene.system<Physics3D>()) return *p;
  return scene.addSystem<Physics3D>();
}

Physics3D::Entry& Physics3D::entry(GameObject& obj) {
  return entries_.of(obj);
}

Physics3D::Entry* Physics3D::find(const GameObject& obj) const {
  return const_cast<Entry*>(entries_.find(obj));
}

GameObject* Physics3D::objectOf(std::uint64_t user) const {
  return entries_.objectOf(user);
}

phys::BodyId Physics3D::solidBody(const GameObject& obj) const {
  Entry* e = find(obj);
  return e ? e->solid : phys::BodyId{};
}

void Physics3D::attach(Collider3D& c) {
  Entry& e = entry(c.gameObject());
  // A collider attached twice is listed once; a second copy would put its shapes into the body
  // twice.
  if (std::find(e.colliders.begin(), e.colliders.end(), &c) == e.colliders.end()) e.colliders.push_back(&c);
  e.dirty = true;
  pending_ = true;
}

void Physics3D::detach(Collider3D& c) {
  Entry* e = find(c.gameObject());
  if (!e) return;
  std::erase(e->colliders, &c);
  // At once, so that a collider switched off inside a zone raises nothing more.
  rebuild(*e);
}

void Physics3D::attach(Rigidbody& rb) {
  Entry& e = entry(rb.gameObject());
  e.rb = &rb;
  e.dirty = true;
  pending_ = true;
}

void Physics3D::detach(Rigidbody& rb) {
  Entry* e = find(rb.gameObject());
  if (!e || e->rb != &rb) return;
  e->rb = nullptr;
  rebuild(*e);
}

// Makes hits and events on a body created elsewhere resolve to obj. The entry doesn't store the
// id, so destroyBodies() will not remove that body.
void Physics3D::link(GameObject& obj, phys::BodyId body) { world_.setUser(body, entry(obj).key); }

void Physics3D::objectGone(GameObject& obj) {
  entries_.erase(obj, [this](Entry& e) { destroyBodies(e); });
}

void Physics3D::destroyBodies(Entry& e) {
  if (e.solid.valid()) world_.destroy(e.solid);
  if (e.zone.valid()) world_.destroy(e.zone);
  e.solid = e.zone = {};
  e.dynamic = false;
}

void Physics3D::rebuild(Entry& e) {
  e.dirty = false;
  // Read before destroyBodies(), which destroys the body and clears dynamic. That flag is set only
  // alongside a valid solid body, so it is enough of a check here.
  Vec3 keepVelocity = e.dynamic ? world_.linearVelocity(e.solid) : Vec3{};
  Vec3 keepSpin = e.dynamic ? world_.angularVelocity(e.solid) : Vec3{};
  destroyBodies(e);
  GameObject& obj = *e.obj;
  // A hidden or removed object ends up with no bodies, though its entry stays.
  if (!obj.activeInHierarchy() || obj.isRemoved()) return;
  Transform& t = obj.transform();
  Vec3 scale = t.lossyScale();
  std::vector<phys::Shape3> solid, zone;
  for (Collider3D* c : e.colliders) {
    if (!c->isActiveAndEnabled()) continue;
    c->appendShapes(c->isTrigger ? zone : solid, scale);
    c->built_ = c->signature();
  }
  phys::Pose pose{t.position(), t.rotation()};
  e.synced = pose;
  e.scale = t.localScale;
  auto report = [&](const std::string& why) {
    obj.scene().engine().log().error("Collider of " + obj.path() + " left out of physics: " + why);
  };
  if (!solid.empty()) {
    phys::BodyDesc d;
    d.shapes = std::move(solid);
    d.pose = pose;
    d.user = e.key;
    d.material = e.material = materialOf(e);
    if (e.rb) {
      d.mass = std::max(e.rb->mass, 1e-3f);
      d.kinematic = e.rb->isKinematic;
      d.gravity = e.rb->useGravity;
      d.linearDamping = e.rb->drag;
      d.angularDamping = e.rb->angularDrag;
    }
    std::string why;
    // A refused shape set leaves an invalid id and an error line; the zone below is still tried.
    e.solid = world_.create(d, &why);
    if (!e.solid.valid()) report(why);
    if (e.solid.valid() && e.rb) {
      e.rb->applied_ = e.rb->wanted();
      applyRigidbody(e);
      e.dynamic = !e.rb->isKinematic;
      if (e.dynamic) {
        world_.setLinearVelocity(e.solid, keepVelocity);
        world_.setAngularVelocity(e.solid, keepSpin);
      }
    }
  }
  if (!zone.empty()) {
    phys::BodyDesc d;
    d.shapes = std::move(zone);
    d.pose = pose;
    d.user = e.key;
    d.trigger = true;
    std::string why;
    e.zone = world_.create(d, &why);
    if (!e.zone.valid()) report(why);
  }
}

void Physics3D::applyRigidbody(Entry& e) {
  Rigidbody& rb = *e.rb;
  const auto& f = rb.applied_.freeze;
  world_.setKinematic(e.solid, rb.applied_.kinematic);
  world_.setGravityEnabled(e.solid, rb.applied_.gravity);
  // The freeze flags are inverted on the way: with only f[1] set, the call gets false in second
  // place and true in the other five.
  world_.setAxisLock(e.solid, {!f[0], !f[1], !f[2], !f[3], !f[4], !f[5]});
  e.dynamic = !rb.applied_.kinematic;
}

// One material serves the whole solid body: the first enabled non-trigger collider in attach order
// decides, or the default when there is none.
phys::PhysicsMaterial Physics3D::materialOf(const Entry& e) {
  for (const Collider3D* c : e.colliders)
    if (c->isActiveAndEnabled() && !c->isTrigger) return c->material;
  return {};
}

// Brings one entry up to date, doing the least that suffices: a rebuild for changed shapes, scale,
// mass or damping, and in-place calls for the rest. The pose, then pending velocities and forces,
// come last so that they reach the new body after a rebuild.
void Physics3D::prepare(Entry& e) {
  Transform& t = e.obj->transform();
  bool stale = e.dirty || !(t.localScale == e.scale);
  const phys::PhysicsMaterial* surface = nullptr;  // of the first solid collider, as rebuild() takes it
  for (Collider3D* c : e.colliders) {
    if (!c->isActiveAndEnabled()) continue;
    if (!stale && c->signature() != c->built_) stale = true;
    if (!surface && !c->isTrigger) surface = &c->material;
  }
  if (e.rb && !stale) {
    Rigidbody::Applied want = e.rb->wanted();
    if (!(want == e.rb->applied_)) {
      // Mass and the two drags are handed over only when a body is created, so a change in them
      // needs a new one; kinematic, gravity and freeze can be set on the living body.
      bool rebuildNeeded = want.mass != e.rb->applied_.mass || want.drag != e.rb->applied_.drag ||
                           want.angularDrag != e.rb->applied_.angularDrag || !e.solid.valid();
      if (rebuildNeeded) {
        stale = true;
      } else {
        e.rb->applied_ = want;
        applyRigidbody(e);
      }
    }
  }
  if (stale) rebuild(e);
  if (!e.solid.valid() && !e.zone.valid()) return;
  if (e.solid.valid() && surface && !(*surface == e.material)) world_.setMaterial(e.solid, e.material = *surface);
  // Objects moved by hand take their bodies along (a teleport for simulated bodies).
  phys::Pose now{t.position(), t.rotation()};
  if (!(now.position == e.synced.position) || !(now.rotation == e.synced.rotation)) {
    if (e.solid.valid()) world_.setPose(e.solid, now);
    if (e.zone.valid()) world_.setPose(e.zone, now);
    e.synced = now;
  }
  if (Rigidbody* rb = e.rb; rb && e.solid.valid()) {
    // Velocities replace what the body had, including any carried over by rebuild(); forces and
    // impulses come after and add to it. Without a solid body the requests stay pending.
    if (rb->pendingVelocity_) world_.setLinearVelocity(e.solid, *rb->pendingVelocity_);
    if (rb->pendingAngular_) world_.setAngularVelocity(e.solid, *rb->pendingAngular_);
    if (!(rb->pendingForce_ == Vec3{})) world_.addForce(e.solid, rb->pendingForce_);
    if (!(rb->pendingImpulse_ == Vec3{})) world_.addImpulse(e.solid, rb->pendingImpulse_);
    rb->pendingVelocity_.reset();
    rb->pendingAngular_.reset();
    rb->pendingForce_ = rb->pendingImpulse_ = {};
  }
}

// Lets a query between steps see colliders attached since the last one. Only dirty entries are
// built; an object merely moved is found where its body last was.
void Physics3D::buildPending() {
  if (!pending_) return;
  pending_ = false;
  for (auto& [key, e] : entries_)
    if (e.dirty) rebuild(e);
}

void Physics3D::syncFromObjects() {
  pending_ = false;
  for (auto& [key, e] : entries_) prepare(e);
}

void Physics3D::fixedStep(float dt) {
  pending_ = false;
  for (auto& [key, e] : entries_) prepare(e);
  world_.step(dt);
  ++steps_;
  for (auto& [key, e] : entries_) {
    if (!e.dynamic || !e.solid.valid()) continue;
    phys::Pose p = world_.pose(e.solid);
    Transform& t = e.obj->transform();
    t.setPosition(p.position);
    t.setRotation(p.rotation);
    // Read back from the transform, so that rounding there is not taken for a move by hand in
    // prepare().
    e.synced = {t.position(), t.rotation()};
    if (e.zone.valid()) world_.setPose(e.zone, p);
  }
  // Callbacks may remove or hide objects (which drops their entries), so look both up each time.
  events_ = world_.events();
  for (const phys::Event& ev : events_) {
    GameObject* a = objectOf(ev.a);
    GameObject* b = objectOf(ev.b);
    // Both bodies of an object carry the same key, so a == b drops an object touching its own
    // zone.
    if (!a || !b || a == b) continue;
    Engine::Contact kind = ev.kind == phys::EventKind::TriggerEnter  ? Engine::Contact::TriggerEnter
                           : ev.kind == phys::EventKind::TriggerExit ? Engine::Contact::TriggerExit
                                                                     : Engine::Contact::CollisionEnter;
    a->scene().engine().deliverContact(kind, *a, *b);
  }
}

std::optional<RaycastHit> Physics3D::raycast(Vec3 origin, Vec3 dir, float maxDistance, std::uint32_t mask) {
  buildPending();
  auto hit = world_.raycast(origin, dir, maxDistance, mask);
  if (!hit) return std::nullopt;
  GameObject* obj = objectOf(hit->user);
  // A hit whose key has no entry counts as a miss; nothing behind it is looked for.
  if (!obj) return std::nullopt;
  return RaycastHit{obj, hit->point, hit->normal, hit->distance};
}

// An object whose solid and zone both overlap is listed once: bodies of A, A, B give A, B.
std::vector<GameObject*> Physics3D::objectsOf(const std::vector<phys::BodyId>& ids) const {
  std::vector<GameObject*> out;
  for (phys::BodyId id : ids)
    if (GameObject* o = objectOf(world_.user(id)); o && std::find(out.begin(), out.end(), o) == out.end())
      out.push_back(o);
  return out;
}

std::vector<GameObject*> Physics3D::overlapPoint(Vec3 p, std::uint32_t mask) {
  buildPending();
  return objectsOf(world_.overlapPoint(p, mask));
}

std::vector<GameObject*> Physics3D::overlapSphere(Vec3 centre, float radius, std::uint32_t mask) {
  buildPending();
  return objectsOf(world_.overlapSphere(centre, radius, mask));
}

Vec3 Physics3D::velocityOf(const GameObject& obj) const {
  Entry* e = find(obj);
  return e && e->solid.valid() ? world_.linearVelocity(e->solid) : Vec3{};
}

Vec3 Physics3D::angularVelocityOf(const GameObject& obj) const {
  Entry* e = find(obj);
  return e && e->solid.valid() ? world_.angularVelocity(e->solid) : Vec3{};
}

}  // namespace kt

/*
 * Keeps one physics body per object in step with the object's colliders, Rigidbody2D and
 * transform. Attaching only marks an entry dirty; the body is made by prepare, which runs for all
 * entries before a step and before the first hit test of a frame. Data flows from transforms to
 * bodies before the step, and from dynamic bodies back to transforms after it. Bodies carry the
 * entry's key, through which events and hits are traced back to objects. The synced fields record
 * the last agreed pose, so any difference from it means the object was moved from outside.
 */
#include "platform/world/physics2d.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/renderables.h"
#include "platform/core/scene.h"
#include "platform/world/colliders2d.h"

namespace kt {
namespace {
// Folds angles above 180 into the negative half turn: 350 becomes -10, while 180 stays 180.
float angleOf(const Transform& t) {
  float z = t.eulerAngles().z;
  return z > 180.f ? z - 360.f : z;
}
}  // namespace

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::of(Scene& scene) {
  if (auto* p = scene.system<Physics2D>()) return *p;
  return scene.addSystem<Physics2D>();
}

Physics2D::Entry& Physics2D::entry(GameObject& obj) {
  if (!engine_) engine_ = &obj.scene().engine();
  return entries_.of(obj);
}

Physics2D::Entry* Physics2D::find(const GameObject& obj) const {
  return const_cast<Entry*>(entries_.find(obj));
}

GameObject* Physics2D::objectOf(std::uint64_t user) const {
  return entries_.objectOf(user);
}

// Attaching the same collider twice keeps a single list entry but still forces a rebuild.
void Physics2D::attach(Collider2D& c) {
  Entry& e = entry(c.gameObject());
  if (std::find(e.colliders.begin(), e.colliders.end(), &c) == e.colliders.end()) e.colliders.push_back(&c);
  e.dirty = true;
  syncedFrame_ = -1;  // a collider switched on is seen by the next hit test, in this frame too
}

void Physics2D::detach(Collider2D& c) {
  Entry* e = find(c.gameObject());
  if (!e) return;
  std::erase(e->colliders, &c);
  // Done at once rather than through the dirty flag, so the body does not keep the removed
  // collider's shape until the next sync.
  rebuild(*e);
}

void Physics2D::attach(Rigidbody2D& rb) {
  Entry& e = entry(rb.gameObject());
  e.rb = &rb;
  e.dirty = true;
}

void Physics2D::detach(Rigidbody2D& rb) {
  Entry* e = find(rb.gameObject());
  // If another Rigidbody2D has since taken the slot, detaching the old one must not clear it.
  if (!e || e->rb != &rb) return;
  e->rb = nullptr;
  rebuild(*e);
}

void Physics2D::objectGone(GameObject& obj) {
  // The body is destroyed while the entry still holds its id. Afterwards the key finds nothing, so
  // late events naming it are skipped.
  entries_.erase(obj, [this](Entry& e) {
    if (e.body.valid()) world_.destroy(e.body);
  });
}

void Physics2D::rebuild(Entry& e) {
  e.dirty = false;
  // Read before the body is destroyed, so that rebuilding a dynamic body in mid-flight does not
  // stop it. It is given back below only if the new body is dynamic too.
  Vec2 keepVelocity = e.body.valid() && e.type == phys::BodyType2::Dynamic ? world_.velocity(e.body) : Vec2{};
  if (e.body.valid()) world_.destroy(e.body);
  e.body = {};
  GameObject& obj = *e.obj;
  if (!obj.activeInHierarchy() || obj.isRemoved()) return;
  Transform& t = obj.transform();
  Vec3 s3 = t.lossyScale();
  Vec2 scale{s3.x, s3.y};
  e.sprite = Handle<SpriteRenderer>(obj.get<SpriteRenderer>());
  e.spriteOrder = e.sprite ? e.sprite->sortingOrder : 0;
  phys::Body2Desc d;
  for (Collider2D* c : e.colliders) {
    if (!c->isActiveAndEnabled()) continue;
    phys::Collider2 col = c->collider(scale);
    col.trigger = c->isTrigger;
    // A collider's own non-zero order wins; zero means the sprite's order. With a sprite at 5, a
    // collider at 0 gets 5 and one at 2 keeps 2.
    col.order = c->sortingOrder != 0 ? c->sortingOrder : e.spriteOrder;
    d.colliders.push_back(std::move(col));
    c->built_ = c->signature();
  }
  // Recorded before the early return below, so a Rigidbody2D without an enabled collider does not
  // look changed at every sync.
  if (e.rb) e.rb->built_ = e.rb->signature();
  if (d.colliders.empty()) return;
  Vec3 p = t.position();
  e.synced = {p.x, p.y};
  e.syncedAngle = angleOf(t);
  e.syncedRotation = t.rotation();
  e.scale = t.localScale;
  d.position = e.synced;
  d.angleDegrees = e.syncedAngle;
  d.user = e.key;
  if (e.rb) {
    // The cast goes by number, so the component's bodyType and phys::BodyType2 must keep matching
    // values.
    d.type = static_cast<phys::BodyType2>(static_cast<int>(e.rb->bodyType));
    d.gravityScale = e.rb->gravityScale;
    d.fixedRotation = e.rb->freezeRotation;
  } else {
    d.type = e.movedByHand ? phys::BodyType2::Moved : phys::BodyType2::Static;
  }
  e.type = d.type;
  std::string why;
  e.body = world_.create(d, &why);
  if (!e.body.valid()) {
    obj.scene().engine().log().error("2D collider of " + obj.path() + " left out of physics: " + why);
    return;
  }
  if (e.type == phys::BodyType2::Dynamic) world_.setVelocity(e.body, keepVelocity);
}

// Rebuilds when shape, scale, body settings or sprite order have changed, and otherwise only moves
// the body if the transform has left the synced pose.
void Physics2D::prepare(Entry& e) {
  Transform& t = e.obj->transform();
  bool stale = e.dirty || !(t.localScale == e.scale);
  for (Collider2D* c : e.colliders)
    if (!stale && c->isActiveAndEnabled() && c->signature() != c->built_) stale = true;
  if (e.rb && e.rb->signature() != e.rb->built_) stale = true;
  if (!stale && e.sprite && e.sprite->sortingOrder != e.spriteOrder) stale = true;
  if (stale) rebuild(e);
  if (!e.body.valid()) return;
  Vec3 p3 = t.position();
  Vec2 p{p3.x, p3.y};
  Quat q = t.rotation();
  if (p == e.synced && q == e.syncedRotation) return;
  float angle = angleOf(t);
  if (e.type == phys::BodyType2::Static) {
    // A static body never meets a static zone; once moved by hand it is a moved body.
    e.movedByHand = true;
    // The rebuild places the body at the new pose and updates the synced fields, so nothing is
    // left to move. movedByHand stays set, so later rebuilds without a Rigidbody2D also choose the
    // moved type.
    rebuild(e);
    return;
  }
  world_.setPosition(e.body, p, angle);
  e.synced = p;
  e.syncedAngle = angle;
  e.syncedRotation = q;
}

void Physics2D::sync() {
  if (engine_) syncedFrame_ = engine_->time().frameCount;
  for (auto& [key, e] : entries_) prepare(e);
}

void Physics2D::syncFromObjects() { sync(); }

void Physics2D::fixedStep(float dt) {
  sync();
  world_.step(dt);
  for (auto& [key, e] : entries_) {
    // Only dynamic bodies write to their transforms; for the other types the transform leads and
    // the body follows.
    if (e.type != phys::BodyType2::Dynamic || !e.body.valid()) continue;
    Transform& t = e.obj->transform();
    Vec2 p = world_.position(e.body);
    Vec3 old = t.position();
    // The simulation knows only x and y, so the object's depth is kept, as are its x and y
    // rotations below.
    t.setPosition({p.x, p.y, old.z});
    Vec3 eu = t.eulerAngles();
    t.setEulerAngles({eu.x, eu.y, world_.angle(e.body)});
    Vec3 now = t.position();
    // Taken from the transform after writing, so that the next prepare does not mistake the step's
    // own result for a move by hand.
    e.synced = {now.x, now.y};
    e.syncedAngle = angleOf(t);
    e.syncedRotation = t.rotation();
  }
  events_ = world_.events();
  for (const phys::Event& ev : events_) {
    GameObject* a = objectOf(ev.a);
    GameObject* b = objectOf(ev.b);
    // An object removed by an earlier callback in this loop no longer resolves, and its remaining
    // events are dropped.
    if (!a || !b || a == b) continue;
    Engine::Contact kind = ev.kind == phys::EventKind::TriggerEnter  ? Engine::Contact::TriggerEnter
                           : ev.kind == phys::EventKind::TriggerExit ? Engine::Contact::TriggerExit
                                                                     : Engine::Contact::CollisionEnter;
    a->scene().engine().deliverContact(kind, *a, *b);
  }
}

std::optional<PointHit2D> Physics2D::hitTest(Vec2 worldPoint, bool includeTriggers) {
  // Objects dragged this frame are tested where they are now.
  if (!engine_ || engine_->time().frameCount != syncedFrame_) sync();
  auto hit = world_.pointTest(worldPoint, includeTriggers);
  if (!hit) return std::nullopt;
  GameObject* obj = objectOf(hit->user);
  if (!obj) return std::nullopt;
  return PointHit2D{obj, hit->point, hit->distance};
}

std::optional<PointHit2D> Physics2D::hitTestScreen(Engine& engine, Vec2 screen, bool includeTriggers) {
  Camera* cam = engine.mainCamera();
  if (!cam) return std::nullopt;
  Vec3 w = cam->screenToWorld(screen, 1.f, engine.screenSize());
  if (!cam->orthographic) {
    // Perspective: where the ray through the pixel meets the z = 0 plane of the 2D screen.
    Vec3 o, dir;
    cam->screenRay(screen, engine.screenSize(), o, dir);
    // A ray nearly parallel to the plane has no usable crossing, and dividing by its z would blow
    // up.
    if (std::fabs(dir.z) < 1e-6f) return std::nullopt;
    // Solves o.z + k * dir.z = 0 for k. With o.z = -10 and dir.z = 0.5, k is 20, so the hit lies
    // 20 lengths of dir along the ray.
    w = o + dir * (-o.z / dir.z);
  }
  return hitTest({w.x, w.y}, includeTriggers);
}

GameObject* Physics2D::pick(Vec2 screen) {
  // No engine is known until the first collider or body registers, and until then there is nothing
  // to pick.
  if (!engine_) return nullptr;
  auto hit = hitTestScreen(*engine_, screen, true);
  return hit ? hit->object : nullptr;
}

Vec2 Physics2D::velocityOf(const GameObject& obj) const {
  Entry* e = find(obj);
  return e && e->body.valid() ? world_.velocity(e->body) : Vec2{};
}

void Physics2D::setVelocityOf(const GameObject& obj, Vec2 v) {
  Entry* e = find(obj);
  if (e && e->body.valid()) world_.setVelocity(e->body, v);
}

}  // namespace kt

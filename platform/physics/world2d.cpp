/*
 * Runs a 2D world in which Box2D handles the solid colliders while zones are tested separately.
 * Creation checks a whole description before touching the world, then makes a record whose fixed
 * address is shared by Box2D's user data and the body lists. Each fixed substep moves the zones,
 * lets Box2D step if something moves by physics, and gathers the touching and overlapping pairs.
 * Two trackers compare those pairs with the previous ones, and the differences become the events
 * of that step() call. Destruction must clear the lists before the record is freed.
 */
#include "platform/physics/world2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/fixed_step.h"
#include "platform/physics/overlap2d.h"
#include "platform/physics/overlap_tracker.h"
#include "platform/physics/slot_map.h"

namespace kt::phys {
namespace {

struct Body2;

// One per collider. Solid fixtures reach it through their Box2D user data and zones hold it
// directly, so both kinds can be compared in pointTest.
struct FixtureInfo {
  Body2* owner = nullptr;
  // Position of the collider in the description the body was created from.
  int index = 0;
  int order = 0;
};

// A zone's shape. Zones stay out of Box2D: it would run every moved zone through its solver
// as a body and test each pair with a generic distance search; the world tests them itself
// against Box2D's solid fixtures after each step.
struct Sensor2 {
  FixtureInfo info;
  b2CircleShape circle;
  b2PolygonShape polygon;
  // Tells which of the two shapes above was filled in; the other stays at its default.
  bool isCircle = false;
  const b2Shape& shape() const {
    if (isCircle) return circle;
    return polygon;
  }
};

struct Body2 {
  BodyId id;
  std::uint64_t user = 0;
  // Creation number, used to rank bodies by age. Ids cannot do that, because slots are reused.
  std::uint64_t serial = 0;
  BodyType2 type = BodyType2::Static;
  b2Body* body = nullptr;
  bool enabled = true;
  // Zones only and not dynamic: Box2D holds a static body without fixtures for the place,
  // and the world moves it by its own velocity.
  bool zoneOnly = false;
  b2Vec2 zoneVelocity{0, 0};
  // Held by pointer because Box2D fixtures keep the raw address, which must not change when the
  // vector grows.
  std::vector<std::unique_ptr<FixtureInfo>> fixtures;
  std::vector<std::unique_ptr<Sensor2>> sensors;
};

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Positive when the path o, a, b turns left, zero when the three points lie on a line.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex outline of the points, counter-clockwise, without near-duplicate or collinear points.
std::vector<Vec2> convexHull(std::vector<Vec2> pts) {
  // The hull scan below needs the points from left to right, with ties ordered by y.
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> welded;
  for (Vec2 p : pts)
    if (std::none_of(welded.begin(), welded.end(), [&](Vec2 q) { return (p - q).length() < 0.01f; }))
      welded.push_back(p);
  if (welded.size() < 3) return {};
  // The lower and upper chains together can briefly hold more entries than there are points.
  std::vector<Vec2> h(2 * welded.size());
  std::size_t k = 0;
  // Lower chain, left to right: a point that makes no left turn is dropped, which also removes
  // collinear ones.
  for (Vec2 p : welded) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p) <= 0) --k;
    h[k++] = p;
  }
  // Upper chain, right to left. The limit t keeps this pass from popping points of the finished
  // lower chain.
  for (std::size_t i = welded.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], welded[i]) <= 0) --k;
    h[k++] = welded[i];
  }
  // The walk ends on its starting point, so the last entry is a repeat. Points all on one line
  // leave two entries, which checkCollider rejects.
  h.resize(k - 1);
  return h;
}

// Shoelace sum, positive for counter-clockwise outlines: a unit square in that order gives 1.
float area(const std::vector<Vec2>& poly) {
  float a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

// Returns an empty string for a valid collider, otherwise the reason. For a polygon it also fills
// in the hull, which create() then uses as the shape.
std::string checkCollider(const Collider2& c, std::vector<Vec2>* hull) {
  if (!finite(c.offset) || !std::isfinite(c.angleDegrees)) return "collider placement is not finite";
  if (!std::isfinite(c.density) || c.density < 0 || !std::isfinite(c.friction) || !std::isfinite(c.restitution))
    return "collider material is not valid";
  switch (c.kind) {
    case ColliderKind2::Box:
      if (!finite(c.halfExtents) || c.halfExtents.x < 0.005f || c.halfExtents.y < 0.005f)
        return "box half sizes must be at least 0.005";
      return {};
    case ColliderKind2::Circle:
      if (!std::isfinite(c.radius) || c.radius < 0.005f) return "circle radius must be at least 0.005";
      return {};
    case ColliderKind2::Polygon: {
      // The limit applies to the points as given, before welding and hull building can reduce
      // them.
      if (c.points.size() < 3 || c.points.size() > b2_maxPolygonVertices) return "a polygon needs 3 to 8 points";
      if (!std::all_of(c.points.begin(), c.points.end(), finite)) return "polygon points are not finite";
      *hull = convexHull(c.points);
      // The hull can still fail after the count check, for instance when three points lie on a
      // line or two of them are closer than 0.01.
      if (hull->size() < 3 || area(*hull) < 1e-4f) return "polygon has no area";
      return {};
    }
  }
  return "unknown collider kind";
}

// Moved bodies pass through solid static and other moved bodies (a dragged tile is not
// pushed away by the board) but still meet dynamic bodies.
class MovedFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    BodyType2 ta = info(a)->owner->type, tb = info(b)->owner->type;
    // Asked in both directions below, since Box2D may hand over the fixtures in either order.
    // Moved with static and moved with moved are refused; moved with dynamic passes.
    auto blocked = [](BodyType2 m, BodyType2 o) { return m == BodyType2::Moved && o != BodyType2::Dynamic; };
    return !blocked(ta, tb) && !blocked(tb, ta);
  }
  // Relies on create() having stored a FixtureInfo in each fixture's user data.
  static FixtureInfo* info(b2Fixture* f) { return reinterpret_cast<FixtureInfo*>(f->GetUserData().pointer); }
};

}  // namespace

struct World2D::Impl {
  Body2* body(BodyId id) const { return bodies.get(id); }
  bool present(BodyId id) const {
    Body2* b = bodies.get(id);
    return b && b->enabled;
  }
  void substep(std::vector<Event>& out);
  void findZoneOverlaps(std::vector<PairKey>& out);
  bool anyMovesByPhysics() const;


  b2World world{b2Vec2(0, -9.81f)};
  MovedFilter filter;
  SlotMap<Body2> bodies;
  // findZoneOverlaps walks this list, so the creation order also sets the order in which pairs are
  // collected.
  std::vector<Body2*> zoneBodies;  // bodies with zones, in creation order
  std::vector<Body2*> simulated;   // dynamic and moved bodies with solid colliders
  FixedStepClock clock;
  OverlapTracker zones, contacts;
  std::uint64_t serial = 0;
};

// Box2D keeps a pointer to the filter, which stays valid because Impl lives on the heap and does
// not move.
World2D::World2D() : impl_(std::make_unique<Impl>()) { impl_->world.SetContactFilter(&impl_->filter); }

World2D::~World2D() = default;

BodyId World2D::create(const Body2Desc& d, std::string* error) {
  // Used before anything is added to the world, so a refused description leaves it unchanged and
  // yields an id that is not valid.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return BodyId{};
  };
  if (!finite(d.position) || !std::isfinite(d.angleDegrees)) return fail("body position is not finite");
  if (!std::isfinite(d.gravityScale)) return fail("gravity scale is not finite");
  if (d.colliders.empty()) return fail("a body needs at least one collider");
  // One entry per collider, at the same index; boxes and circles leave theirs empty.
  std::vector<std::vector<Vec2>> hulls(d.colliders.size());
  for (std::size_t i = 0; i < d.colliders.size(); ++i) {
    std::string why = checkCollider(d.colliders[i], &hulls[i]);
    if (!why.empty()) return fail(why);
  }
  auto rec = std::make_unique<Body2>();
  rec->user = d.user;
  rec->type = d.type;
  rec->serial = ++impl_->serial;
  bool anySolid = std::any_of(d.colliders.begin(), d.colliders.end(), [](const Collider2& c) { return !c.trigger; });
  // A dynamic body with nothing but zones is excluded, because Box2D has to make it fall.
  rec->zoneOnly = !anySolid && d.type != BodyType2::Dynamic;
  b2BodyDef def;
  def.position.Set(d.position.x, d.position.y);
  def.angle = d.angleDegrees * kDegToRad;
  switch (d.type) {
    case BodyType2::Static: def.type = b2_staticBody; break;
    // A kinematic body never meets a static zone, so a moved one is a weightless dynamic body.
    case BodyType2::Moved:
      def.type = b2_dynamicBody;
      def.gravityScale = 0;
      // Without this, a hit from a dynamic body could turn a dragged one.
      def.fixedRotation = true;
      break;
    case BodyType2::Dynamic:
      def.type = b2_dynamicBody;
      def.gravityScale = d.gravityScale;
      def.fixedRotation = d.fixedRotation;
      break;
  }
  // Overrides the type chosen above, so a moved zone is also just a static place holder that
  // substep() shifts by hand.
  if (rec->zoneOnly) def.type = b2_staticBody;
  Body2& r = *rec;
  // The record is inserted first to get its id. The reference r stays valid because the slot map
  // stores pointers and the object itself does not move.
  r.id = impl_->bodies.insert(std::move(rec));
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&r);
  r.body = impl_->world.CreateBody(&def);
  for (std::size_t i = 0; i < d.colliders.size(); ++i) {
    const Collider2& c = d.colliders[i];
    b2PolygonShape poly;
    b2CircleShape circle;
    b2Shape* shape = &poly;
    if (c.kind == ColliderKind2::Box) {
      poly.SetAsBox(c.halfExtents.x, c.halfExtents.y, b2Vec2(c.offset.x, c.offset.y), c.angleDegrees * kDegToRad);
    } else if (c.kind == ColliderKind2::Circle) {
      circle.m_radius = c.radius;
      circle.m_p.Set(c.offset.x, c.offset.y);
      shape = &circle;
    } else {
      std::vector<b2Vec2> pts;
      for (Vec2 p : hulls[i]) pts.emplace_back(p.x, p.y);
      poly.Set(pts.data(), static_cast<int32>(pts.size()));
    }
    if (c.trigger) {
      auto z = std::make_unique<Sensor2>();
      // Zones and solid colliders share one index count, so a hit names the collider in the
      // description whichever kind it is.
      z->info = FixtureInfo{&r, static_cast<int>(i), c.order};
      z->isCircle = shape == &circle;
      if (z->isCircle) z->circle = circle;
      else z->polygon = poly;
      r.sensors.push_back(std::move(z));
      // A zone gets no Box2D fixture, so it causes no contact and adds no mass.
      continue;
    }
    auto info = std::make_unique<FixtureInfo>(FixtureInfo{&r, static_cast<int>(i), c.order});
    b2FixtureDef fd;
    // Box2D clones the shape in CreateFixture, so the local shapes may go out of scope after this
    // round.
    fd.shape = shape;
    fd.density = c.density;
    fd.friction = c.friction;
    fd.restitution = c.restitution;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(info.get());
    r.body->CreateFixture(&fd);
    r.fixtures.push_back(std::move(info));
  }
  // A body with both zones and solid colliders can be in both lists. The two conditions here are
  // mirrored in destroy().
  if (!r.sensors.empty()) impl_->zoneBodies.push_back(&r);
  if (!r.zoneOnly && r.type != BodyType2::Static) impl_->simulated.push_back(&r);
  return r.id;
}

void World2D::destroy(BodyId id) {
  Body2* b = impl_->body(id);
  if (!b) return;
  // The lists hold raw pointers, so they must let go before take() ends the record's life.
  if (!b->sensors.empty()) std::erase(impl_->zoneBodies, b);
  if (!b->zoneOnly && b->type != BodyType2::Static) std::erase(impl_->simulated, b);
  impl_->world.DestroyBody(b->body);
  // Also advances the slot's generation, so old copies of the id no longer find a body. The
  // returned object is dropped and dies here.
  impl_->bodies.take(id);
}

bool World2D::alive(BodyId id) const { return impl_->body(id) != nullptr; }

std::uint64_t World2D::user(BodyId id) const {
  Body2* b = impl_->body(id);
  return b ? b->user : 0;
}

void World2D::setEnabled(BodyId id, bool on) {
  Body2* b = impl_->body(id);
  if (!b || b->enabled == on) return;
  // The flag is kept beside Box2D's own state because zones are unknown to Box2D and are skipped
  // by this flag alone.
  b->enabled = on;
  b->body->SetEnabled(on);
}

bool World2D::enabled(BodyId id) const { return impl_->present(id); }

void World2D::setPosition(BodyId id, Vec2 p, std::optional<float> angleDegrees) {
  Body2* b = impl_->body(id);
  if (!b || !finite(p) || (angleDegrees && !std::isfinite(*angleDegrees))) return;
  // Without a given angle the current one is kept; Box2D works in radians.
  float a = angleDegrees ? *angleDegrees * kDegToRad : b->body->GetAngle();
  b->body->SetTransform(b2Vec2(p.x, p.y), a);
  // Placing a body ends its own travel if it is a zone or a moved body. A dynamic body keeps its
  // velocity.
  b->zoneVelocity.SetZero();
  if (b->type == BodyType2::Moved) {
    b->body->SetLinearVelocity(b2Vec2(0, 0));
    b->body->SetAngularVelocity(0);
  }
  // Asleep bodies do not update their contacts, and an exit would be lost.
  if (b->type != BodyType2::Static && !b->zoneOnly) b->body->SetAwake(true);
}

Vec2 World2D::position(BodyId id) const {
  Body2* b = impl_->body(id);
  // A dead id reads as the origin, just like a body standing there; alive() tells them apart.
  if (!b) return {};
  b2Vec2 p = b->body->GetPosition();
  return {p.x, p.y};
}

float World2D::angle(BodyId id) const {
  Body2* b = impl_->body(id);
  return b ? b->body->GetAngle() * kRadToDeg : 0.f;
}

void World2D::setVelocity(BodyId id, Vec2 v) {
  Body2* b = impl_->body(id);
  if (!b || !finite(v) || b->type == BodyType2::Static) return;
  // Box2D would ignore a velocity on the static place holder, so the world keeps it and applies it
  // in substep().
  if (b->zoneOnly) {
    b->zoneVelocity.Set(v.x, v.y);
    return;
  }
  b->body->SetLinearVelocity(b2Vec2(v.x, v.y));
  // Box2D wakes a body for a non-zero velocity only; this covers setting it to zero as well.
  b->body->SetAwake(true);
}

Vec2 World2D::velocity(BodyId id) const {
  Body2* b = impl_->body(id);
  if (!b) return {};
  b2Vec2 v = b->zoneOnly ? b->zoneVelocity : b->body->GetLinearVelocity();
  return {v.x, v.y};
}

void World2D::setGravity(Vec2 g) {
  if (finite(g)) impl_->world.SetGravity(b2Vec2(g.x, g.y));
}

void World2D::step(float dt) {
  // Events last until the next call, even if that call is too short to run a substep.
  events_.clear();
  int n = impl_->clock.advance(dt);
  // Events of several substeps are appended in the order they happened, so one call can report
  // both an enter and an exit.
  for (int i = 0; i < n; ++i) impl_->substep(events_);
}

void World2D::Impl::substep(std::vector<Event>& out) {
  // Zones move before the overlap test, so events match the new place. At 5 m/s a zone shifts 0.1
  // m per substep.
  for (Body2* z : zoneBodies)
    if (z->zoneOnly && z->enabled && (z->zoneVelocity.x != 0 || z->zoneVelocity.y != 0))
      z->body->SetTransform(z->body->GetPosition() + kFixedStep * z->zoneVelocity, z->body->GetAngle());
  if (anyMovesByPhysics()) {
    // 8 velocity and 3 position iterations of the solver.
    world.Step(kFixedStep, 8, 3);
  } else {
    // Nothing for the solver: moved bodies pass through static and moved ones, so no contact
    // can begin. Only the pairs of the bodies placed since the last step are looked at, as the
    // step would, so that the library's list of moved fixtures does not grow.
    const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
  }
  std::vector<PairKey> zoneNow, contactNow;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    // Box2D lists a contact as soon as the bounding boxes meet, so pairs that do not really touch
    // are passed over.
    if (!c->IsTouching()) continue;
    Body2* a = MovedFilter::info(c->GetFixtureA())->owner;
    Body2* b = MovedFilter::info(c->GetFixtureB())->owner;
    if (a == b) continue;
    // The smaller id goes first, so a pair has the same key whichever way round Box2D lists it.
    if (b->id < a->id) std::swap(a, b);
    // Contacts are per fixture pair, so two bodies touching with several colliders add the same
    // key more than once.
    contactNow.push_back({a->id, b->id});
  }
  // Comes after the step, so zones are compared with where the solid bodies ended up.
  findZoneOverlaps(zoneNow);
  // Contacts report their beginning only; the callback for an ended one is empty.
  contacts.update(
      std::move(contactNow),
      [&](const PairKey& p) { out.push_back({EventKind::ContactEnter, body(p.a)->user, body(p.b)->user, p.a, p.b}); },
      [](const PairKey&) {}, [](const PairKey&) { return false; });
  // Both callbacks read the records of a and b, so they need live bodies; present() lets the
  // tracker ask whether both are still there and enabled.
  zones.update(
      std::move(zoneNow),
      [&](const PairKey& p) { out.push_back({EventKind::TriggerEnter, body(p.a)->user, body(p.b)->user, p.a, p.b}); },
      [&](const PairKey& p) { out.push_back({EventKind::TriggerExit, body(p.a)->user, body(p.b)->user, p.a, p.b}); },
      [&](const PairKey& p) { return present(p.a) && present(p.b); });
}

// A falling or bouncing body, or a moved one given a velocity. (Box2D 2.4 times every step
// it takes with no way to switch that off, so a step not taken is the saving.)
bool World2D::Impl::anyMovesByPhysics() const {
  for (const Body2* b : simulated) {
    if (!b->enabled) continue;
    // A sleeping body counts too, so one enabled dynamic body is enough to have each substep run
    // the solver.
    if (b->type == BodyType2::Dynamic) return true;
    const b2Vec2& v = b->body->GetLinearVelocity();
    if (v.x != 0 || v.y != 0) return true;
  }
  return false;
}

// Each zone against the solid fixtures Box2D's tree finds near it, with Box2D's rules: not
// its own body, and not when both bodies are static.
void World2D::Impl::findZoneOverlaps(std::vector<PairKey>& out) {
  struct Near : b2QueryCallback {
    const Body2* zone = nullptr;
    const Sensor2* sensor = nullptr;
    b2Transform xf;
    std::vector<PairKey>* out = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      const Body2* other = MovedFilter::info(f)->owner;
      if (other == zone || !other->enabled) return true;
      if (zone->type == BodyType2::Static && other->type == BodyType2::Static) return true;
      // Colliders of one body are often found in a row; this skips the exact test for a pair just
      // added. It looks at the last entry alone, so a repeat further back can remain.
      if (!out->empty() && out->back() == PairKey{zone->id, other->id}) return true;
      // The tree compares enlarged bounding boxes, so a find is just a candidate until the real
      // shapes are tested.
      if (shapesOverlap(sensor->shape(), xf, *f->GetShape(), other->body->GetTransform()))
        out->push_back({zone->id, other->id});
      // True keeps the query going; false would end it at the first fixture.
      return true;
    }
  } near;
  near.out = &out;
  for (const Body2* z : zoneBodies) {
    if (!z->enabled) continue;
    near.zone = z;
    near.xf = z->body->GetTransform();
    for (const auto& s : z->sensors) {
      near.sensor = s.get();
      b2AABB box;
      // Circles and polygons have a single child shape, hence index 0.
      s->shape().ComputeAABB(&box, near.xf, 0);
      world.QueryAABB(&near, box);
    }
  }
}

std::optional<PointHit2> World2D::pointTest(Vec2 p, bool includeTriggers) const {
  if (!finite(p)) return std::nullopt;
  // Higher order wins, then the body created later, then the later collider of the same body.
  // Order 2 beats order 1 whatever their ages.
  auto better = [](const FixtureInfo* a, const FixtureInfo* b) {
    if (a->order != b->order) return a->order > b->order;
    if (a->owner->serial != b->owner->serial) return a->owner->serial > b->owner->serial;
    return a->index > b->index;
  };
  struct Query : b2QueryCallback {
    b2Vec2 at;
    const FixtureInfo* best = nullptr;
    // A local struct cannot use the enclosing function's variables, so the comparison is handed in
    // by pointer.
    decltype(better)* isBetter = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      if (!f->TestPoint(at)) return true;
      const FixtureInfo* info = MovedFilter::info(f);
      if (!best || (*isBetter)(info, best)) best = info;
      return true;
    }
  } q;
  q.at.Set(p.x, p.y);
  q.isBetter = &better;
  b2AABB box;
  // The tree is searched by box, so the point gets one 2 mm wide; TestPoint then decides with the
  // exact point.
  box.lowerBound.Set(p.x - 1e-3f, p.y - 1e-3f);
  box.upperBound.Set(p.x + 1e-3f, p.y + 1e-3f);
  impl_->world.QueryAABB(&q, box);
  if (includeTriggers)
    for (const Body2* z : impl_->zoneBodies) {
      // Zones are not in Box2D's tree, so they are walked one by one and must check the flag here.
      // They compete with the best solid hit under the same ranking.
      if (!z->enabled) continue;
      const b2Transform& xf = z->body->GetTransform();
      for (const auto& s : z->sensors)
        if (s->shape().TestPoint(xf, q.at) && (!q.best || better(&s->info, q.best))) q.best = &s->info;
    }
  if (!q.best) return std::nullopt;
  const Body2* owner = q.best->owner;
  b2Vec2 c = owner->body->GetPosition();
  // The distance runs from the point to the body's origin, not to the collider's edge or its
  // offset centre.
  return PointHit2{owner->id, owner->user, q.best->index, q.best->order, p, (Vec2{c.x, c.y} - p).length()};
}

}  // namespace kt::phys

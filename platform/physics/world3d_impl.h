#pragma once
// Inside of World3D, shared with the vehicle and the character (not for game code).
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/fixed_step.h"
#include "platform/physics/overlap_tracker.h"
#include "platform/physics/slot_map.h"
#include "platform/physics/world3d.h"

namespace kt::phys {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation.normalized()), toBt(p.position)); }
inline Pose fromBt(const btTransform& t) { return {fromBt(t.getOrigin()), fromBt(t.getRotation())}; }

struct Body3 {
  BodyId id;
  std::uint64_t user = 0;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // last one is the body's shape
  std::unique_ptr<btCollisionObject> object;
  btRigidBody* rigid = nullptr;   // null for triggers
  btGhostObject* ghost = nullptr; // triggers only
  bool enabled = true;
  bool trigger = false;
  bool kinematic = false;
  bool gravity = true;
  float mass = 0;
  std::uint32_t group = 0;
  btVector3 force{0, 0, 0}, torque{0, 0, 0};
  bool hasPending = false;
};

// Builds the collision shape(s) of a body; returns false with *error filled on bad input.
bool buildShapes(const std::vector<Shape3>& in, bool dynamic, std::vector<std::unique_ptr<btCollisionShape>>& out,
                 std::string* error);

// Pair filter of each group; symmetric so Bullet's two-sided test agrees.
std::uint32_t collidesWith(std::uint32_t group);

// Closest ray hit over objects whose group is in `mask`, skipping one object.
struct FilteredRayCallback : btCollisionWorld::ClosestRayResultCallback {
  FilteredRayCallback(const btVector3& from, const btVector3& to, std::uint32_t m, const btCollisionObject* skip)
      : ClosestRayResultCallback(from, to), mask(m), ignore(skip) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (proxy->m_clientObject == ignore) return false;
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
  }
  std::uint32_t mask;
  const btCollisionObject* ignore;
};

// Zones raise no collision response, so they need no narrow phase from the dispatcher;
// their overlaps are tested exactly by contactPairTest after each step.
class ZoneAwareDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

struct World3D::Impl {
  Impl();
  ~Impl();
  Body3* body(BodyId id) const { return bodies.get(id); }
  void insert(Body3& b);
  void remove(Body3& b);
  void substep(std::vector<Event>& out);
  void collectContacts(std::vector<Event>& out);
  void collectZones(std::vector<Event>& out);
  bool present(BodyId id) const {
    const Body3* b = bodies.get(id);
    return b && b->enabled;
  }

  btDefaultCollisionConfiguration config;
  ZoneAwareDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btGhostPairCallback ghostPairs;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btVector3 gravity{0, -9.81f, 0};
  SlotMap<Body3> bodies;
  std::vector<BodyId> zones;
  FixedStepClock clock;
  OverlapTracker zoneTracker, contactTracker;
};

}  // namespace kt::phys

#pragma once
// 3D physics world on Bullet. Knows nothing of game objects: bodies are BodyId handles
// with a user value; after each step() the caller reads the event list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/shapes3d.h"
#include "platform/physics/types.h"

namespace kt::phys {

// Collision groups. Raycasts and overlap tests take a mask of these.
namespace group {
inline constexpr std::uint32_t Static = 1u << 0;
inline constexpr std::uint32_t Dynamic = 1u << 1;
inline constexpr std::uint32_t Kinematic = 1u << 2;
inline constexpr std::uint32_t Trigger = 1u << 3;
inline constexpr std::uint32_t Character = 1u << 4;
inline constexpr std::uint32_t Vehicle = 1u << 5;
inline constexpr std::uint32_t Solid = Static | Dynamic | Kinematic | Character | Vehicle;
inline constexpr std::uint32_t All = Solid | Trigger;
}  // namespace group

struct BodyDesc {
  std::vector<Shape3> shapes;  // one or more; several make a compound (e.g. a static kerb set)
  Pose pose;
  float mass = 0;              // 0 = static
  bool kinematic = false;      // moved only by setPose; pushes dynamic bodies
  bool trigger = false;        // no collision response, only TriggerEnter/Exit; never dynamic
  bool gravity = true;
  PhysicsMaterial material;
  float linearDamping = 0.05f;
  float angularDamping = 0.05f;
  std::uint64_t user = 0;
  std::uint32_t groupOverride = 0;  // 0 = from the flags above; used for characters and vehicles
};

// Which axes stay free. false freezes that axis (like a linear/angular factor of 0).
struct AxisLock {
  bool posX = true, posY = true, posZ = true;
  bool rotX = true, rotY = true, rotZ = true;
};

struct RayHit {
  BodyId body;
  std::uint64_t user = 0;
  Vec3 point, normal;
  float distance = 0;
};

class World3D {
 public:
  World3D();
  ~World3D();
  World3D(const World3D&) = delete;
  World3D& operator=(const World3D&) = delete;

  // Returns an invalid id and fills *error when the description is unusable.
  BodyId create(const BodyDesc& desc, std::string* error = nullptr);
  void destroy(BodyId id);  // no exit events for its overlaps
  bool alive(BodyId id) const;
  std::size_t bodyCount() const;

  std::uint64_t user(BodyId id) const;
  void setUser(BodyId id, std::uint64_t user);

  // A disabled body leaves the world: no collisions, no events. Overlaps it had are
  // forgotten without a TriggerExit; enabling it inside a zone gives a fresh enter.
  void setEnabled(BodyId id, bool on);
  bool enabled(BodyId id) const;

  // Teleports; the new pose takes part in the next step. Kinematic bodies get the velocity
  // that moves them there, so they push what they meet.
  void setPose(BodyId id, const Pose& p);
  Pose pose(BodyId id) const;

  void setLinearVelocity(BodyId id, Vec3 v);
  Vec3 linearVelocity(BodyId id) const;
  void setAngularVelocity(BodyId id, Vec3 radPerSec);
  Vec3 angularVelocity(BodyId id) const;
  void setAxisLock(BodyId id, AxisLock lock);
  void setKinematic(BodyId id, bool on);
  void setGravityEnabled(BodyId id, bool on);
  // A value that is not finite or is negative falls back to the default; bounciness stops at 1.
  void setMaterial(BodyId id, const PhysicsMaterial& m);
  PhysicsMaterial material(BodyId id) const;
  // Force in newtons applied over the fixed steps run by the next step() call.
  void addForce(BodyId id, Vec3 force);
  void addTorque(BodyId id, Vec3 torque);
  // Changes velocity at once; `at` is a world point (default: centre of mass).
  void addImpulse(BodyId id, Vec3 impulse, std::optional<Vec3> at = std::nullopt);

  void setGravity(Vec3 g);
  // Scaled game time; runs 0..kMaxSubSteps fixed steps of kFixedStep.
  void step(float dt);
  // Events of the last step() call, in the order they happened.
  const std::vector<Event>& events() const { return events_; }
  float stepAlpha() const;

  std::optional<RayHit> raycast(Vec3 origin, Vec3 dir, float maxDist, std::uint32_t mask = group::Solid) const;
  std::vector<BodyId> overlapSphere(Vec3 centre, float radius, std::uint32_t mask = group::All) const;
  std::vector<BodyId> overlapPoint(Vec3 p, std::uint32_t mask = group::All) const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  std::vector<Event> events_;
};

}  // namespace kt::phys

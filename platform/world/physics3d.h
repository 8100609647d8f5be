#pragma once
// The 3D physics of a scene: a World3D stepped in the engine's fixed steps (50 a game second,
// following the time scale), with trigger and contact callbacks delivered to both objects'
// behaviours. Colliders, rigid bodies, vehicles and walking figures register here.
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/scene_system.h"
#include "platform/world/object_entries.h"
#include "platform/physics/world3d.h"

namespace kt {

class Collider3D;
class GameObject;
class Rigidbody;
class Scene;

struct RaycastHit {
  GameObject* object = nullptr;
  Vec3 point, normal;
  float distance = 0;
};

class Physics3D : public SceneSystem {
 public:
  Physics3D() = default;
  ~Physics3D() override;
  Physics3D(const Physics3D&) = delete;
  Physics3D& operator=(const Physics3D&) = delete;

  // The scene's Physics3D, added when it has none.
  static Physics3D& of(Scene& scene);

  phys::World3D& world() { return world_; }

  // SceneSystem.
  void fixedStep(float dt) override;
  void syncFromObjects() override;
  void objectGone(GameObject& obj) override;

  // Component bookkeeping.
  void attach(Collider3D& c);
  void detach(Collider3D& c);
  void attach(Rigidbody& rb);
  void detach(Rigidbody& rb);

  // Bodies made by controllers (vehicle chassis, walking figure): their events reach `obj`.
  // The controller owns the body and destroys it.
  void link(GameObject& obj, phys::BodyId body);
  phys::BodyId solidBody(const GameObject& obj) const;  // of the object's own colliders
  GameObject* objectOf(std::uint64_t user) const;

  // Queries (group masks of phys::group). Hidden objects and disabled colliders are absent.
  // Colliders added since the last step take part at once.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 dir, float maxDistance,
                                    std::uint32_t mask = phys::group::Solid);
  std::vector<GameObject*> overlapPoint(Vec3 p, std::uint32_t mask = phys::group::All);
  std::vector<GameObject*> overlapSphere(Vec3 centre, float radius, std::uint32_t mask = phys::group::All);

  // Used by Rigidbody.
  Vec3 velocityOf(const GameObject& obj) const;
  Vec3 angularVelocityOf(const GameObject& obj) const;

  std::uint64_t stepCount() const { return steps_; }

 private:
  struct Entry {
    GameObject* obj = nullptr;
    std::uint64_t key = 0;
    std::vector<Collider3D*> colliders;
    Rigidbody* rb = nullptr;
    phys::BodyId solid, zone;
    bool dirty = true;
    bool dynamic = false;     // the solid body is simulated; its pose is written back
    phys::PhysicsMaterial material;  // last given to the solid body
    phys::Pose synced;        // pose the bodies were last put at, to notice moves by hand
    Vec3 scale{1, 1, 1};
  };
  Entry& entry(GameObject& obj);
  Entry* find(const GameObject& obj) const;
  void rebuild(Entry& e);
  void destroyBodies(Entry& e);
  void prepare(Entry& e);
  void applyRigidbody(Entry& e);
  static phys::PhysicsMaterial materialOf(const Entry& e);
  std::vector<GameObject*> objectsOf(const std::vector<phys::BodyId>& ids) const;
  void buildPending();

  phys::World3D world_;
  ObjectEntries<Entry> entries_;  // creation order
  std::uint64_t steps_ = 0;
  bool pending_ = false;  // some entry waits for its bodies
  std::vector<phys::Event> events_;
};

}  // namespace kt

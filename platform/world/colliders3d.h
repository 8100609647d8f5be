#pragma once
// 3D colliders and the rigid body of an object. The colliders of one object form one body
// (several make a compound); its trigger colliders form a second, zone body. Without a
// Rigidbody the body is static scene geometry; moving its object still moves the body.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/shapes3d.h"
#include "platform/physics/types.h"

namespace kt {

class Physics3D;

// Base of the 3D colliders: registers with the scene's Physics3D while enabled.
class Collider3D : public Behaviour {
 public:
  bool isTrigger = false;
  Vec3 center{};
  // The surface of the object's body; with several colliders the first solid one's counts.
  // Changes take effect at the next step.
  phys::PhysicsMaterial material;

  // Shapes in the object's space, already grown by the object's scale.
  virtual void appendShapes(std::vector<phys::Shape3>& out, Vec3 scale) const = 0;
  // Changes of these values rebuild the body at the next step.
  using Signature = std::array<float, 9>;
  virtual Signature signature() const = 0;

  void onEnable() override;
  void onDisable() override;
  void describe(Fields& f) override;

 protected:
  Signature baseSignature() const { return {isTrigger ? 1.f : 0.f, center.x, center.y, center.z, 0, 0, 0, 0, 0}; }

 private:
  friend class Physics3D;
  Physics3D* system_ = nullptr;
  Signature built_{};
};

class BoxCollider : public Collider3D {
  KT_BEHAVIOUR(BoxCollider)
 public:
  Vec3 size{1, 1, 1};
  void appendShapes(std::vector<phys::Shape3>& out, Vec3 scale) const override;
  Signature signature() const override;
  void describe(Fields& f) override;
};

class SphereCollider : public Collider3D {
  KT_BEHAVIOUR(SphereCollider)
 public:
  float radius = 0.5f;
  void appendShapes(std::vector<phys::Shape3>& out, Vec3 scale) const override;
  Signature signature() const override;
  void describe(Fields& f) override;
};

// Upright capsule: `height` is the whole length, caps included.
class CapsuleCollider : public Collider3D {
  KT_BEHAVIOUR(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.f;
  void appendShapes(std::vector<phys::Shape3>& out, Vec3 scale) const override;
  Signature signature() const override;
  void describe(Fields& f) override;
};

// Scene geometry made of primitive shapes or triangle meshes (kerbs, walls, a ground plane) in
// one body; a mesh is not grown by the object's scale.
// Change `shapes` and call rebuild() to take effect.
class MeshCollider : public Collider3D {
  KT_BEHAVIOUR(MeshCollider)
 public:
  std::vector<phys::Shape3> shapes;
  void appendShapes(std::vector<phys::Shape3>& out, Vec3 scale) const override;
  Signature signature() const override;
  void rebuild() { ++revision_; }

 private:
  int revision_ = 0;
};

enum class ForceMode { Force, Impulse, VelocityChange };

// Makes the object's body move under physics. Forces take effect at the next step.
class Rigidbody : public Behaviour {
  KT_BEHAVIOUR(Rigidbody)
 public:
  float mass = 1;
  bool isKinematic = false;  // moved only through its transform; pushes dynamic bodies
  bool useGravity = true;
  float drag = 0.05f, angularDrag = 0.05f;
  bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(Vec3 v);
  // Force: newtons over the next step. Impulse: newton-seconds at once. VelocityChange:
  // metres per second at once, whatever the mass.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void freezeAll(bool on);

  void onEnable() override;
  void onDisable() override;
  void describe(Fields& f) override;

 private:
  friend class Physics3D;
  Physics3D* system_ = nullptr;
  Vec3 pendingForce_{}, pendingImpulse_{};
  std::optional<Vec3> pendingVelocity_, pendingAngular_;
  struct Applied {
    float mass = -1, drag = 0, angularDrag = 0;
    bool kinematic = false, gravity = true;
    std::array<bool, 6> freeze{};
    bool operator==(const Applied&) const = default;
  } applied_;
  Applied wanted() const;
};

}  // namespace kt

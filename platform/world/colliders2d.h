#pragma once
// 2D colliders for the flat screens (world units: metres of a view 10 units high). The
// colliders of one object form one body. Without a Rigidbody2D the body is static until its
// object is moved by hand (dragging), then it becomes a moved body so zones still see it.
#include <array>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/world2d.h"

namespace kt {

class Physics2D;

class Collider2D : public Behaviour {
 public:
  bool isTrigger = false;
  Vec2 offset{};
  // Point tests pick the highest first; with none set, the object's SpriteRenderer order counts.
  int sortingOrder = 0;

  virtual phys::Collider2 collider(Vec2 scale) const = 0;
  using Signature = std::array<float, 6>;
  virtual Signature signature() const = 0;

  void onEnable() override;
  void onDisable() override;
  void describe(Fields& f) override;

 protected:
  Signature baseSignature() const {
    return {isTrigger ? 1.f : 0.f, offset.x, offset.y, static_cast<float>(sortingOrder), 0, 0};
  }

 private:
  friend class Physics2D;
  Physics2D* system_ = nullptr;
  Signature built_{};
};

class BoxCollider2D : public Collider2D {
  KT_BEHAVIOUR(BoxCollider2D)
 public:
  Vec2 size{1, 1};
  phys::Collider2 collider(Vec2 scale) const override;
  Signature signature() const override;
  void describe(Fields& f) override;
};

class CircleCollider2D : public Collider2D {
  KT_BEHAVIOUR(CircleCollider2D)
 public:
  float radius = 0.5f;
  phys::Collider2 collider(Vec2 scale) const override;
  Signature signature() const override;
  void describe(Fields& f) override;
};

// Convex outline of 3 to 8 points in the object's space.
class PolygonCollider2D : public Collider2D {
  KT_BEHAVIOUR(PolygonCollider2D)
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.f, 0.5f}};
  phys::Collider2 collider(Vec2 scale) const override;
  Signature signature() const override;
};

enum class BodyType2D { Static = 0, Moved = 1, Dynamic = 2 };

class Rigidbody2D : public Behaviour {
  KT_BEHAVIOUR(Rigidbody2D)
 public:
  BodyType2D bodyType = BodyType2D::Dynamic;
  float gravityScale = 1;
  bool freezeRotation = false;

  Vec2 velocity() const;
  void setVelocity(Vec2 v);

  void onEnable() override;
  void onDisable() override;
  void describe(Fields& f) override;

 private:
  friend class Physics2D;
  Physics2D* system_ = nullptr;
  std::array<float, 3> built_{};
  std::array<float, 3> signature() const {
    return {static_cast<float>(bodyType), gravityScale, freezeRotation ? 1.f : 0.f};
  }
};

}  // namespace kt

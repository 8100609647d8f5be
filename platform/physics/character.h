#pragma once
// Walking figure: a kinematic capsule moved by a wanted horizontal velocity each fixed
// step. It slides along walls, stands on the ground under gravity and steps up small kerbs.
// It is a body of the world, so zones raise TriggerEnter/Exit for it like for any body.
#include <memory>

#include "platform/physics/world3d.h"

namespace kt::phys {

struct CharacterDesc {
  Vec3 feet;                 // bottom of the capsule
  float yawDegrees = 0;      // facing, for the body pose only
  float radius = 0.3f;
  float height = 1.2f;       // total, caps included; at least 2 * radius
  float stepHeight = 0.3f;   // kerbs up to this high are stepped onto
  float maxSlopeDegrees = 50;
  float gravity = 9.81f;
  std::uint64_t user = 0;
};

class Character {
 public:
  Character(World3D& world, const CharacterDesc& desc);
  ~Character();  // must go before the world does
  Character(const Character&) = delete;
  Character& operator=(const Character&) = delete;

  // Wanted velocity in m/s; the vertical part is ignored. Stays until changed.
  void setWalkVelocity(Vec3 v);
  void setYaw(float degrees);
  void teleport(Vec3 feet);
  Vec3 feet() const;
  bool grounded() const;
  BodyId body() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace kt::phys

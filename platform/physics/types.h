#pragma once
// Plain values shared by the 3D and 2D worlds: handles, poses and the event list.
#include <cstdint>

#include "platform/math/math.h"

namespace kt::phys {

// Both worlds advance in fixed steps of 50 Hz of (scaled) game time.
inline constexpr float kFixedStep = 1.f / 50.f;
// At most this many fixed steps run per step() call; older time is dropped so a long
// frame never makes the game fall behind.
inline constexpr int kMaxSubSteps = 4;

// Slot plus generation: a handle to a destroyed body never reaches a reused slot.
struct BodyId {
  std::uint32_t slot = 0;
  std::uint32_t gen = 0;  // 0 = no body
  constexpr bool valid() const { return gen != 0; }
  constexpr std::uint64_t key() const { return (std::uint64_t{gen} << 32) | slot; }
  constexpr bool operator==(const BodyId&) const = default;
  constexpr bool operator<(const BodyId& o) const { return key() < o.key(); }
};

struct Pose {
  Vec3 position;
  Quat rotation;
};

// How two surfaces in contact share a bounce: the bouncier one decides, unless either swallows
// bounces (a net, sand), when the deader one does.
enum class BounceCombine { Bouncier, Deader };

// How a surface meets another: sliding friction, bounciness (0 dead, 1 springs back as high as
// it fell) and rolling resistance, which brings a rolling ball to rest. Two surfaces in contact
// multiply their friction.
struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0.f;
  float rollingFriction = 0.f;
  BounceCombine bounceCombine = BounceCombine::Bouncier;
  constexpr bool operator==(const PhysicsMaterial&) const = default;
};

enum class EventKind { TriggerEnter, TriggerExit, ContactEnter };

// For trigger events `a` is the zone and `b` the body that entered or left it.
// `a` and `b` carry the user values the engine gave the bodies.
struct Event {
  EventKind kind = EventKind::ContactEnter;
  std::uint64_t a = 0, b = 0;
  BodyId bodyA, bodyB;
  constexpr bool operator==(const Event&) const = default;
};

}  // namespace kt::phys

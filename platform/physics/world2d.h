#pragma once
// 2D physics world on Box2D, in metres of a view 10 units high. Bodies are BodyId handles
// with a user value; after each step() the caller reads the event list (same kinds as 3D).
// Box2D simulates the solid colliders only; zones (trigger colliders) are tested by the world
// after each step with exact shapes against the solid fixtures near them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/types.h"

namespace kt::phys {

enum class BodyType2 {
  Static,   // never moves
  Moved,    // placed by setPosition every frame (dragged tiles); not pushed by gravity
  Dynamic,  // falls and bounces
};

enum class ColliderKind2 { Box, Circle, Polygon };

struct Collider2 {
  ColliderKind2 kind = ColliderKind2::Box;
  Vec2 halfExtents{0.5f, 0.5f};  // Box
  float radius = 0.5f;           // Circle
  std::vector<Vec2> points;      // Polygon: 3..8 points of a convex outline, body space
  Vec2 offset;                   // Box, Circle
  float angleDegrees = 0;        // Box
  bool trigger = false;
  int order = 0;                 // sorting value for point tests: higher is on top
  float density = 1, friction = 0.3f, restitution = 0;

  static Collider2 box(Vec2 half, bool trig = false, int ord = 0) {
    Collider2 c; c.halfExtents = half; c.trigger = trig; c.order = ord; return c;
  }
  static Collider2 circle(float r, bool trig = false, int ord = 0) {
    Collider2 c; c.kind = ColliderKind2::Circle; c.radius = r; c.trigger = trig; c.order = ord; return c;
  }
  static Collider2 polygon(std::vector<Vec2> pts, bool trig = false, int ord = 0) {
    Collider2 c; c.kind = ColliderKind2::Polygon; c.points = std::move(pts); c.trigger = trig; c.order = ord; return c;
  }
};

struct Body2Desc {
  BodyType2 type = BodyType2::Static;
  Vec2 position;
  float angleDegrees = 0;
  std::vector<Collider2> colliders;
  std::uint64_t user = 0;
  float gravityScale = 1;
  bool fixedRotation = false;
};

struct PointHit2 {
  BodyId body;
  std::uint64_t user = 0;
  int collider = 0;    // index in Body2Desc::colliders
  int order = 0;
  Vec2 point;          // the point tested
  float distance = 0;  // from the body's position to the point
};

class World2D {
 public:
  World2D();
  ~World2D();
  World2D(const World2D&) = delete;
  World2D& operator=(const World2D&) = delete;

  BodyId create(const Body2Desc& desc, std::string* error = nullptr);
  void destroy(BodyId id);  // its overlaps end without exit events
  bool alive(BodyId id) const;

  std::uint64_t user(BodyId id) const;
  // Disabled bodies take no part; their overlaps are forgotten without an exit.
  void setEnabled(BodyId id, bool on);
  bool enabled(BodyId id) const;

  // Moves at once (Moved bodies: every frame while dragged). Zones see the new place
  // at the next fixed step, so dragging in and out gives enter and exit.
  void setPosition(BodyId id, Vec2 p, std::optional<float> angleDegrees = std::nullopt);
  Vec2 position(BodyId id) const;
  float angle(BodyId id) const;  // degrees
  void setVelocity(BodyId id, Vec2 v);
  Vec2 velocity(BodyId id) const;

  void setGravity(Vec2 g);
  void step(float dt);  // scaled game time, fixed steps of kFixedStep
  const std::vector<Event>& events() const { return events_; }

  // Topmost collider under the point (highest order; on a tie the newer body).
  std::optional<PointHit2> pointTest(Vec2 p, bool includeTriggers = true) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  std::vector<Event> events_;
};

}  // namespace kt::phys

#pragma once
// Small builders of the toy world that the town and the outdoor games share, all from the
// renderer's primitives in the palette of the screens: rounded, bright, no grey boxes.
#include <string>

#include "platform/core/renderables.h"
#include "platform/core/scene.h"

namespace kt::kit {

// A point on the ground (x, z); y is up.
struct P2 {
  float x, z;
};
inline Vec3 at(P2 p, float y = 0) { return {p.x, y, p.z}; }

struct House {
  P2 at;
  float yaw;
  unsigned wall, roof;
  float size;
};
struct Tree {
  P2 at;
  float size;
};

// One primitive under `parent` at a local position, scale and yaw.
GameObject& part(Scene& s, GameObject* parent, const std::string& name, PrimitiveKind kind, Vec3 pos, Vec3 scale,
                 Color color, float yawDeg = 0);
// The grass over a rectangle, a hedge all round it and the ground's collider.
GameObject& buildGround(Scene& s, P2 min, P2 max);
GameObject& buildHouse(Scene& s, GameObject& parent, const House& h, const std::string& name);
GameObject& buildTree(Scene& s, GameObject& parent, const Tree& t, int index);
// A toy car model (no physics) facing +Z.
GameObject& buildCarModel(Scene& s, GameObject* parent, const std::string& name, Color body);
// A trigger zone with a tag, 1.5 m up into the car's chassis, and the look of a mark.
GameObject& buildZone(Scene& s, GameObject* parent, const std::string& name, const std::string& tag, Vec3 at,
                      Vec3 size);
// The look of a checkpoint across a road `width` wide: an arch and a tall bright beacon seen
// from afar, under `zone`.
void buildCheckpointLook(Scene& s, GameObject& zone, float width);
// A hidden checkpoint across the road: a trigger tagged `tag` with the checkpoint's look.
GameObject& buildCheckpoint(Scene& s, GameObject& group, int index, Vec3 at, float yawDeg, float width,
                            const std::string& tag = "checkPoint");
// A big arrow (shaft and head) pointing along +Z.
GameObject& buildArrowModel(Scene& s, GameObject& parent, const std::string& name, Color color);
// A sign on a post with a game's picture on it.
GameObject& buildSign(Scene& s, GameObject& parent, const std::string& name, Vec3 at, const std::string& picture,
                      Color board);

}  // namespace kt::kit

#pragma once
// Small builders of the toy town, all from the renderer's primitives in the palette of the
// screens: rounded, bright, no grey boxes.
#include <string>

#include "platform/core/renderables.h"
#include "platform/core/scene.h"
#include "town/town_map.h"

namespace kt::town {

// One primitive under `parent` at a local position, scale and yaw.
GameObject& part(Scene& s, GameObject* parent, const std::string& name, PrimitiveKind kind, Vec3 pos, Vec3 scale,
                 Color color, float yawDeg = 0);
// The grass, the fence round the world and the ground's collider.
GameObject& buildGround(Scene& s);
// The roads with their centre lines and soft kerbs (one collider for all kerbs).
GameObject& buildRoads(Scene& s);
GameObject& buildHouse(Scene& s, GameObject& parent, const House& h, const std::string& name);
GameObject& buildTree(Scene& s, GameObject& parent, const Tree& t, int index);
// A toy car model (no physics) facing +Z.
GameObject& buildCarModel(Scene& s, GameObject* parent, const std::string& name, Color body);
// A trigger zone with a tag, 1.5 m up into the car's chassis, and the look of a mark.
GameObject& buildZone(Scene& s, GameObject* parent, const std::string& name, const std::string& tag, Vec3 at,
                      Vec3 size);
// A checkpoint across the road: a trigger with a tall bright beacon seen from afar.
GameObject& buildCheckpoint(Scene& s, GameObject& group, int index, P2 at, float yawDeg);
// A big arrow (shaft and head) pointing along +Z.
GameObject& buildArrowModel(Scene& s, GameObject& parent, const std::string& name, Color color);
// A sign on a post with a game's picture on it.
GameObject& buildSign(Scene& s, GameObject& parent, const std::string& name, Vec3 at, const std::string& picture,
                      Color board);

}  // namespace kt::town

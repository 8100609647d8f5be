#pragma once
// One primitive of a prop under its parent: the props are built of the renderer's rounded,
// bright primitives, placed by position, size and Euler angles.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/renderables.h"
#include "platform/core/scene.h"

namespace kt::props {

inline GameObject& propPart(Scene& s, GameObject& parent, const std::string& name, PrimitiveKind kind, Color c,
                            Vec3 at, Vec3 size, Vec3 euler = {}) {
  return addPrimitive(s, parent, name, kind, c, at, size, euler);
}

// An empty object to group parts or to mark a place.
inline GameObject& propGroup(Scene& s, GameObject* parent, const std::string& name, Vec3 at = {}) {
  GameObject& g = s.create(name, parent);
  g.transform().localPosition = at;
  return g;
}

// A rod of the given radius from a to b (in the parent's space): tubes, cords, spokes.
inline GameObject& propRod(Scene& s, GameObject& parent, const std::string& name, Color c, Vec3 a, Vec3 b,
                           float radius) {
  Vec3 d = b - a;
  float len = std::max(d.length(), 1e-4f);
  Vec3 dir = d / len;
  // The unit cylinder stands along Y: tip it over onto the rod's direction.
  float pitch = std::acos(std::clamp(dir.y, -1.f, 1.f)) * kRadToDeg;
  float yaw = std::atan2(dir.x, dir.z) * kRadToDeg;
  GameObject& g = propPart(s, parent, name, PrimitiveKind::Cylinder, c, (a + b) * 0.5f, {radius * 2, len, radius * 2});
  g.transform().localRotation = Quat::axisAngle({0, 1, 0}, yaw) * Quat::axisAngle({1, 0, 0}, pitch);
  return g;
}

}  // namespace kt::props

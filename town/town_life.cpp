/*
 * Moves or turns its own object from one running phase, advanced by speed in each update; kind
 * picks the motion. The layout must place the object before start runs, because Circle and Across
 * can take their centre from that place.
 */
#include "town/town_life.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace kt {

void TownDrift::start() {
  if (kind == DriftKind::Circle && centre == Vec3{}) centre = transform().localPosition;
  if (kind == DriftKind::Across) centre = transform().localPosition, phase_ = radius;
}

void TownDrift::update() {
  float dt = engine().restClock().deltaTime();
  phase_ += speed * dt;
  Transform& t = transform();
  switch (kind) {
    case DriftKind::Circle:
      t.localPosition = centre + Vec3{std::cos(phase_) * radius, std::sin(phase_ * 3) * 0.5f, std::sin(phase_) * radius};
      t.localRotation = Quat::axisAngle({0, 1, 0}, -phase_ * kRadToDeg);
      break;
    case DriftKind::Sway:
      t.localRotation = Quat::axisAngle({0, 1, 0}, std::sin(phase_ * 6.2832f) * amount);
      break;
    case DriftKind::Across: {
      // With radius 90 the phase wraps at 180, so x runs from -90 to 90 and jumps back.
      float x = std::fmod(phase_, 2 * radius);
      t.localPosition = centre + Vec3{x - radius, 0, 0};
      break;
    }
  }
}

}  // namespace kt

#pragma once
// The screen layer of a frame: every top-level canvas of the given scenes by sorting order
// (equal orders in the order found), each drawn as its tree in child order. Only shown
// objects and enabled components count.
#include <vector>

#include "platform/core/scene.h"
#include "platform/desktop/particle_bridge.h"
#include "platform/desktop/texture_lookup.h"
#include "platform/render/frame.h"

namespace kt::desktop {

struct UiOutput {
  std::vector<gfx::UiItem>& items;
  std::vector<gfx::ParticleQuad>& particles;
};

// `particles` may be null (no screen particles, their effects keep their bursts).
void collectUi(const std::vector<const Scene*>& scenes, Vec2 screen, const TextureLookup& textures,
               ParticleBridge* particles, float dt, UiOutput out);

// A pressed button draws this much smaller (around its centre) and darker.
inline constexpr float kPressedScale = 0.94f;
inline constexpr float kPressedShade = 0.82f;

}  // namespace kt::desktop

#pragma once
// The world part of a frame from one scene: enabled cameras, meshes, sprites, 3D texts,
// world particles, and the strongest full-screen fade. Only shown objects and enabled
// components count.
#include "platform/core/components.h"
#include "platform/core/renderables.h"
#include "platform/core/scene.h"
#include "platform/desktop/particle_bridge.h"
#include "platform/desktop/texture_lookup.h"
#include "platform/render/frame.h"

namespace kt::desktop {

// Appends to `out` (its fade rises to this scene's fade when that is stronger).
void collectWorld(const Scene& scene, const TextureLookup& textures, ParticleBridge* particles, float dt,
                  gfx::FrameDesc& out);

gfx::Primitive toGfx(PrimitiveKind k);
gfx::CameraDesc cameraDesc(const Camera& c);

}  // namespace kt::desktop

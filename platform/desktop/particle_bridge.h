#pragma once
// Runs the particle simulation behind the engine's ParticleEffect components: one emitter per
// effect, fed with its play state and bursts each frame. An effect that is hidden or removed
// loses its particles.
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/renderables.h"
#include "platform/render/particles.h"

namespace kt::desktop {

gfx::ParticlePreset toGfx(ParticlePresetKind k);

class ParticleBridge {
 public:
  // Call once a frame before visiting effects.
  void beginFrame() { ++frame_; }
  // World effects: position in world units. Screen effects: pixels, `pixelsPerUnit` scaling
  // the preset's world-sized motion to the screen.
  void visit(ParticleEffect& effect, Vec3 position, bool screen, float pixelsPerUnit, float dt,
             std::vector<gfx::ParticleQuad>& out);
  // Drops emitters of effects not visited this frame.
  void endFrame();
  std::size_t emitterCount() const { return emitters_.size(); }

 private:
  struct Entry {
    Handle<Behaviour> owner;
    gfx::ParticleEmitter emitter;
    ParticlePresetKind preset;
    unsigned long long seen = 0;
  };
  std::unordered_map<const ParticleEffect*, Entry> emitters_;
  unsigned long long frame_ = 0;
  std::uint32_t seed_ = 1;
};

}  // namespace kt::desktop

/*
 * Keeps one emitter per particle effect alive between frames and appends its quads to the caller's
 * list. A frame runs as beginFrame, a visit for each shown effect, then endFrame. The frame number
 * stamped by visit is how endFrame tells which emitters to drop.
 */
#include "platform/desktop/particle_bridge.h"

namespace kt::desktop {

gfx::ParticlePreset toGfx(ParticlePresetKind k) {
  switch (k) {
    case ParticlePresetKind::Stars: return gfx::ParticlePreset::Stars;
    case ParticlePresetKind::Confetti: return gfx::ParticlePreset::Confetti;
    case ParticlePresetKind::Bubbles: return gfx::ParticlePreset::Bubbles;
    case ParticlePresetKind::Sparks: return gfx::ParticlePreset::Sparks;
  }
  return gfx::ParticlePreset::Stars;
}

void ParticleBridge::visit(ParticleEffect& effect, Vec3 position, bool screen, float pixelsPerUnit, float dt,
                           std::vector<gfx::ParticleQuad>& out) {
  auto it = emitters_.find(&effect);
  // A new effect at a recycled address is a different effect.
  if (it != emitters_.end() && it->second.owner.get() != &effect) {
    emitters_.erase(it);
    it = emitters_.end();
  }
  // Each new emitter takes the next seed, so two effects with the same preset do not start from
  // the same random state.
  if (it == emitters_.end())
    it = emitters_
             .emplace(&effect, Entry{Handle<Behaviour>(&effect),
                                     gfx::ParticleEmitter(gfx::presetSettings(toGfx(effect.preset)), seed_++),
                                     effect.preset, 0})
             .first;
  Entry& e = it->second;
  // A changed preset replaces only the settings; the emitter itself is kept.
  if (e.preset != effect.preset) {
    e.emitter.settings = gfx::presetSettings(toGfx(effect.preset));
    e.preset = effect.preset;
  }
  e.seen = frame_;
  e.emitter.position = position;
  e.emitter.screenSpace = screen;
  e.emitter.unitScale = screen ? pixelsPerUnit : 1;
  if (effect.streaming()) e.emitter.play();
  else e.emitter.stop();
  if (int n = effect.takeBurst(); n > 0) e.emitter.burst(n);
  e.emitter.update(dt);
  e.emitter.appendQuads(out);
}

void ParticleBridge::endFrame() {
  // erase returns the next entry, so the loop steps forward only when nothing was removed. An
  // emitter whose owner is gone is dropped even if it was visited this frame.
  for (auto it = emitters_.begin(); it != emitters_.end();)
    if (it->second.seen != frame_ || !it->second.owner) it = emitters_.erase(it);
    else ++it;
}

}  // namespace kt::desktop

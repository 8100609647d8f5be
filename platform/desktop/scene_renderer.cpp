/*
 * Turns the current and the persistent scene into one draw list and hands it to the renderer.
 * buildFrame empties the list it is given, then collects world items before canvas items. render
 * builds into next_, compares that with the list and size last drawn, and swaps, so frame_ holds
 * the newest list and redraw can repeat it.
 */
#include "platform/desktop/scene_renderer.h"

#include <cmath>
#include <utility>

#include "platform/desktop/ui_collector.h"
#include "platform/desktop/world_collector.h"

namespace kt::desktop {

void buildFrame(Engine& engine, const TextureLookup& textures, ParticleBridge* particles, gfx::FrameDesc& out) {
  // Keeps the vectors' capacity from frame to frame.
  out.cameras.clear();
  out.meshes.clear();
  out.sprites.clear();
  out.texts3d.clear();
  out.worldParticles.clear();
  out.ui.clear();
  out.screenParticles.clear();
  out.fade = {0, 0, 0, 0};
  float dt = engine.time().deltaTime;
  // beginFrame and endFrame enclose both collectors, as endFrame drops the emitters that neither
  // one visited.
  if (particles) particles->beginFrame();
  std::vector<const Scene*> scenes{&engine.scene(), &engine.persistentScene()};
  for (const Scene* s : scenes) collectWorld(*s, textures, particles, dt, out);
  collectUi(scenes, engine.screenSize(), textures, particles, dt, {out.ui, out.screenParticles});
  if (particles) particles->endFrame();
}

SceneRenderer::SceneRenderer(gfx::Renderer& renderer, Log& log) : renderer_(&renderer), library_(renderer, log),
      fitter_([&renderer](const std::string& t, const gfx::TextStyle& st, float wrap) {
        return renderer.measureText(t, st, wrap);
      }) {
  lookup_.file = [this](const std::string& f) { return library_.file(f); };
  lookup_.emoji = [this](const std::string& e) { return library_.emoji(e); };
  lookup_.picture = [this](const std::shared_ptr<const Picture>& p) { return library_.picture(p); };
  lookup_.fitText = [this](const std::string& t, const gfx::TextStyle& st, Vec2 box) {
    return fitter_.fit(t, st, box);
  };
}

void SceneRenderer::render(Engine& engine) {
  buildFrame(engine, lookup_, &particles_, next_);
  Vec2 s = engine.screenSize();
  int w = static_cast<int>(std::lround(s.x)), h = static_cast<int>(std::lround(s.y));
  // Must come before the swap, after which frame_ is the new list. On a skip both lists are equal,
  // so swapping loses nothing.
  drewLast_ = !(skipUnchanged_ && drawn_ && w == width_ && h == height_ && next_ == frame_);
  std::swap(frame_, next_);
  if (!drewLast_) return;
  width_ = w;
  height_ = h;
  renderer_->frame(frame_, width_, height_);
  drawn_ = true;
}

void SceneRenderer::redraw() { renderer_->frame(frame_, width_, height_); }

}  // namespace kt::desktop

#pragma once
// Draws the engine's scenes each frame: the current scene and the objects that survive
// scene loads, world first, then every canvas, then the fade.
#include <memory>

#include "platform/core/engine.h"
#include "platform/desktop/particle_bridge.h"
#include "platform/desktop/texture_library.h"
#include "platform/desktop/texture_lookup.h"
#include "platform/render/frame.h"
#include "platform/render/renderer.h"

namespace kt::desktop {

// The whole draw list of the engine's scenes at its screen size.
void buildFrame(Engine& engine, const TextureLookup& textures, ParticleBridge* particles, gfx::FrameDesc& out);

class SceneRenderer final : public FrameRenderer {
 public:
  SceneRenderer(gfx::Renderer& renderer, Log& log);
  // Builds the draw list and draws it at engine.screenSize() pixels.
  void render(Engine& engine) override;
  // Draws the last draw list again (a picture of the screen without advancing anything).
  void redraw();
  // With `skip` on, render() leaves the picture alone when the draw list and size are those
  // already drawn (an idle screen costs next to nothing), until invalidate().
  void setSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
  void invalidate() { drawn_ = false; }
  // Whether the last render() drew (false: the picture on screen is still right).
  bool drewLastFrame() const { return drewLast_; }
  const gfx::FrameDesc& lastFrame() const { return frame_; }
  gfx::Renderer& renderer() { return *renderer_; }

 private:
  gfx::Renderer* renderer_;
  TextureLibrary library_;
  TextFitter fitter_;
  TextureLookup lookup_;
  ParticleBridge particles_;
  gfx::FrameDesc frame_, next_;
  int width_ = 0, height_ = 0;
  bool skipUnchanged_ = false, drawn_ = false, drewLast_ = false;
};

}  // namespace kt::desktop

#include "platform/render/renderer.h"

#include <algorithm>
#include <numeric>

#include "platform/render/camera_math.h"
#include "platform/render/emoji_cache.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/particle_atlas.h"
#include "platform/render/quad_batch.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture.h"
#include "platform/render/ui_pass.h"
#include "platform/render/world_pass.h"
// SDL after epoxy.
#include <SDL.h>

namespace kt::gfx {

struct Renderer::Parts {
  explicit Parts(const FontFiles& fonts) : textRaster(fonts), emojiRaster(fonts.emoji) {}
  TextureStore textures;
  Texture atlas = Texture::fromRgba(buildParticleAtlas(), Texture::Filter::Mipmapped);
  MeshCache meshes;
  QuadBatch quads;
  TextRasterizer textRaster;
  TextCache text{textRaster};
  EmojiRasterizer emojiRaster;
  EmojiCache emoji{emojiRaster};
  WorldPass world{meshes, quads, textures, text, atlas};
  UiPass ui{quads, textures, text, emoji, atlas};
  GLuint vao = 0;  // core profile needs one bound for the clears
  FrameStats stats;
  std::vector<std::size_t> cameraOrder;
  ~Parts() {
    if (vao) glDeleteVertexArrays(1, &vao);
  }
};

std::unique_ptr<Renderer> Renderer::create(std::string& error, const FontFiles& fonts) {
  if (!SDL_GL_GetCurrentContext()) {
    error = "no current OpenGL context";
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->p_ = std::make_unique<Parts>(fonts);
  Parts& p = *r->p_;
  if (!p.textRaster.ok()) {
    error = p.textRaster.error();
    return nullptr;
  }
  if (!p.quads.init(error) || !p.world.init(error)) {
    error = "renderer shaders: " + error;
    return nullptr;
  }
  glGenVertexArrays(1, &p.vao);
  return r;
}

Renderer::~Renderer() = default;

const FrameStats& Renderer::stats() const { return p_->stats; }

void Renderer::drawCameras(const FrameDesc& f, int width, int height) {
  Parts& p = *p_;
  p.cameraOrder.resize(f.cameras.size());
  std::iota(p.cameraOrder.begin(), p.cameraOrder.end(), std::size_t{0});
  std::stable_sort(p.cameraOrder.begin(), p.cameraOrder.end(),
                   [&](std::size_t a, std::size_t b) { return f.cameras[a].depth < f.cameras[b].depth; });
  // Whatever no camera covers stays a soft sky colour, never garbage. When the first camera
  // drawn clears the whole screen itself, this clear would only repeat it.
  const CameraDesc* first = nullptr;
  for (std::size_t ci : p.cameraOrder)
    if (f.cameras[ci].enabled) {
      first = &f.cameras[ci];
      break;
    }
  PixelRect firstVp = first ? viewportPixels(first->viewport, width, height) : PixelRect{};
  bool firstCoversAll = first && first->clearColor && firstVp.x <= 0 && firstVp.y <= 0 && firstVp.w >= width &&
                        firstVp.h >= height;
  if (!firstCoversAll) {
    Color bg = f.cameras.empty() ? Color::rgb(0x9fd8ff) : f.cameras.front().background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    // Depth and stencil together: clearing depth alone makes a software rasteriser keep the
    // stencil bits of every pixel through a masked clear.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  p.world.prepare(f);
  for (std::size_t ci : p.cameraOrder) {
    const CameraDesc& c = f.cameras[ci];
    if (!c.enabled) continue;
    PixelRect vp = viewportPixels(c.viewport, width, height);
    if (vp.w <= 0 || vp.h <= 0) continue;
    CameraMatrices m = cameraMatrices(c, {static_cast<float>(vp.w), static_cast<float>(vp.h)});
    glViewport(vp.x, vp.y, vp.w, vp.h);
    glScissor(vp.x, vp.y, vp.w, vp.h);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(c.background.r, c.background.g, c.background.b, 1);
    glDepthMask(GL_TRUE);
    GLbitfield bits = (p.world.hasMeshes() ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0) | (c.clearColor ? GL_COLOR_BUFFER_BIT : 0);
    if (bits) glClear(bits);
    glDisable(GL_SCISSOR_TEST);
    p.world.draw(f, c, m, {static_cast<float>(vp.w), static_cast<float>(vp.h)});
    ++p.stats.cameras;
  }
}

void Renderer::frame(const FrameDesc& f, int width, int height) {
  Parts& p = *p_;
  p.stats = {};
  p.quads.resetStats();
  if (width <= 0 || height <= 0) return;
  glBindVertexArray(p.vao);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  // A user interface that starts with a full-screen backdrop (or covers the screen later)
  // hides the cameras and everything under it: a clear to its colour does the same for a
  // fraction of the software rasteriser's work.
  std::size_t uiFrom = f.ui.size();
  while (uiFrom > 0 && screenLayerAlpha(f.ui[uiFrom - 1], p.textures, width, height) < 1) --uiFrom;
  // Over such a backdrop, the last dim over the whole screen is mixed into what lies under it:
  // exactly the same picture, without blending every pixel once more.
  std::size_t dim = SIZE_MAX;
  if (uiFrom > 0)
    for (std::size_t i = f.ui.size(); i-- > uiFrom;)
      if (screenLayerAlpha(f.ui[i], p.textures, width, height) > 0) {
        dim = i;
        break;
      }
  if (uiFrom > 0) {
    Color c = f.ui[uiFrom - 1].image.color;
    if (dim != SIZE_MAX) {
      Color d = f.ui[dim].image.color;
      c = {c.r + (d.r - c.r) * d.a, c.g + (d.g - c.g) * d.a, c.b + (d.b - c.b) * d.a, 1};
    }
    glClearColor(c.r, c.g, c.b, 1);
    // No camera draws: the depth buffer is not read (cameras with meshes clear it themselves).
    glClear(GL_COLOR_BUFFER_BIT);
  } else {
    drawCameras(f, width, height);
  }
  p.ui.draw(f, width, height, uiFrom, dim);
  p.text.endFrame();
  p.stats.meshDrawCalls = uiFrom > 0 ? 0 : p.world.meshDrawCalls();
  p.stats.quadDrawCalls = p.quads.drawCalls();
  glBindVertexArray(0);
}

TextureId Renderer::loadTexture(const std::string& path, std::string& error) {
  RgbaImage img;
  if (!loadImageFile(path, img, error)) return 0;
  return p_->textures.add(Texture::fromRgba(img, Texture::Filter::Mipmapped));
}

TextureId Renderer::createTexture(int w, int h, const std::uint8_t* rgba, std::string& error) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || !rgba) {
    error = "texture size " + std::to_string(w) + "x" + std::to_string(h) + " or its pixels are not usable";
    return 0;
  }
  RgbaImage img;
  img.width = w;
  img.height = h;
  img.pixels.assign(rgba, rgba + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  return p_->textures.add(Texture::fromRgba(img, Texture::Filter::Mipmapped));
}

void Renderer::releaseTexture(TextureId id) { p_->textures.release(id); }

Vec2 Renderer::measureText(const std::string& text, const TextStyle& style, float wrapWidth) {
  return p_->textRaster.measure(text, style, wrapWidth);
}

Vec2 Renderer::emojiSize(const std::string& emoji) {
  const Texture* t = p_->emoji.get(emoji);
  return t ? Vec2{static_cast<float>(t->width()), static_cast<float>(t->height())} : Vec2{0, 0};
}

}  // namespace kt::gfx

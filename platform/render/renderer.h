#pragma once
// Draws one FrameDesc: cameras in depth order with their 3D items, then the screen layer.
// Needs a current GL 3.3 core context (see window.h) for its whole life.
#include <memory>
#include <string>

#include "platform/render/font_files.h"
#include "platform/render/frame.h"

namespace kt::gfx {

struct FrameStats {
  int cameras = 0;
  int meshDrawCalls = 0;
  int quadDrawCalls = 0;
};

class Renderer {
 public:
  // Null with `error` when the shaders do not build or the font library does not start.
  // A missing font shows as errors of the texts drawn in it.
  static std::unique_ptr<Renderer> create(std::string& error, const FontFiles& fonts = locateFonts());
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void frame(const FrameDesc& f, int width, int height);
  const FrameStats& stats() const;

  // Textures for the draw list. 0 with `error` on failure.
  TextureId loadTexture(const std::string& path, std::string& error);
  TextureId createTexture(int width, int height, const std::uint8_t* rgba, std::string& error);
  void releaseTexture(TextureId id);

  // Pixel size of a text as the screen layer draws it.
  Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth = 0);
  // Pixel size of an emoji picture before scaling (0,0 when it cannot be drawn).
  Vec2 emojiSize(const std::string& emoji);

  struct Parts;

 private:
  // Clears the screen and draws every enabled camera in depth order.
  void drawCameras(const FrameDesc& f, int width, int height);
  Renderer() = default;
  std::unique_ptr<Parts> p_;
};

}  // namespace kt::gfx

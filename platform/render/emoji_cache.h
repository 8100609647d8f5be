#pragma once
// Colour emoji pictures from Noto Color Emoji. The font has one bitmap size (136x128), so
// each sequence is rendered once, uploaded with mipmaps and scaled on the GPU.
#include <string>
#include <unordered_map>

#include "platform/render/image.h"
#include "platform/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace kt::gfx {

class EmojiRasterizer {
 public:
  // Noto Color Emoji as fontconfig finds it.
  EmojiRasterizer();
  explicit EmojiRasterizer(std::string fontPath);
  ~EmojiRasterizer();
  EmojiRasterizer(const EmojiRasterizer&) = delete;
  EmojiRasterizer& operator=(const EmojiRasterizer&) = delete;
  // Straight-alpha RGBA picture of an emoji sequence such as "🍎"; false with a reason.
  bool render(const std::string& emoji, RgbaImage& out, std::string& error);

 private:
  std::string path_;
  TTF_Font* font_ = nullptr;
  bool ttf_ = false;
  std::string openError_;
};

class EmojiCache {
 public:
  explicit EmojiCache(EmojiRasterizer& r) : raster_(&r) {}
  // Null when the sequence cannot be drawn (reason in lastError()); failures are cached.
  const Texture* get(const std::string& emoji);
  const std::string& lastError() const { return error_; }

 private:
  EmojiRasterizer* raster_;
  std::unordered_map<std::string, Texture> entries_;
  std::string error_;
};

}  // namespace kt::gfx

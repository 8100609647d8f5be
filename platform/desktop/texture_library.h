#pragma once
// Image files and emoji pictures as renderer textures, loaded once. A file that cannot be
// read is logged once and then drawn as plain colour.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/frame.h"

namespace kt {
class Log;
}
namespace kt::gfx {
class Renderer;
class EmojiRasterizer;
}  // namespace kt::gfx

namespace kt::desktop {

class TextureLibrary {
 public:
  TextureLibrary(gfx::Renderer& renderer, Log& log);
  ~TextureLibrary();
  TextureLibrary(const TextureLibrary&) = delete;
  TextureLibrary& operator=(const TextureLibrary&) = delete;

  // 0 (plain colour) when the file is missing or unreadable.
  gfx::TextureId file(const std::string& path);
  // An emoji picture as a texture for world sprites (the screen layer has its own cache).
  gfx::TextureId emoji(const std::string& sequence);

 private:
  gfx::Renderer* renderer_;
  Log* log_;
  std::unordered_map<std::string, gfx::TextureId> files_, emoji_;
  std::unique_ptr<gfx::EmojiRasterizer> emojiRaster_;  // made on first use: the font is large
};

}  // namespace kt::desktop

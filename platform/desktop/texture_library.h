#pragma once
// Image files and emoji pictures as renderer textures, loaded once. A file that cannot be
// read is logged once and then drawn as plain colour.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/resources.h"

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
  // Pixels made by the game, uploaded once per picture (kept alive so its address stays its key).
  gfx::TextureId picture(const std::shared_ptr<const Picture>& p);

 private:
  gfx::Renderer* renderer_;
  Log* log_;
  std::unordered_map<std::string, gfx::TextureId> files_, emoji_;
  std::unordered_map<const Picture*, std::pair<std::shared_ptr<const Picture>, gfx::TextureId>> pictures_;
  std::unique_ptr<gfx::EmojiRasterizer> emojiRaster_;  // made on first use: the font is large
};

}  // namespace kt::desktop

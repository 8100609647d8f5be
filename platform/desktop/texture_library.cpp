/*
 * Maps paths, emoji sequences and made pictures to texture ids, filling each map on first request.
 * A failure is stored as 0 like a result, so it is neither tried nor logged again. The library
 * releases its ids when destroyed, so the renderer must outlive it.
 */
#include "platform/desktop/texture_library.h"

#include "platform/core/log.h"
#include "platform/render/emoji_cache.h"
#include "platform/render/renderer.h"

namespace kt::desktop {

TextureLibrary::TextureLibrary(gfx::Renderer& renderer, Log& log) : renderer_(&renderer), log_(&log) {}
TextureLibrary::~TextureLibrary() {
  for (auto& [k, id] : files_)
    if (id) renderer_->releaseTexture(id);
  for (auto& [k, id] : emoji_)
    if (id) renderer_->releaseTexture(id);
  for (auto& [k, entry] : pictures_)
    if (entry.second) renderer_->releaseTexture(entry.second);
}

gfx::TextureId TextureLibrary::picture(const std::shared_ptr<const Picture>& p) {
  if (!p) return 0;
  if (auto it = pictures_.find(p.get()); it != pictures_.end()) return it->second.second;
  std::string error;
  gfx::TextureId id = 0;
  // The renderer gets a bare pointer, so the byte count is checked first: 2x3 pixels need 24
  // bytes. Widening before multiplying keeps large sizes from overflowing int.
  if (p->rgba.size() == static_cast<std::size_t>(p->width) * static_cast<std::size_t>(p->height) * 4)
    id = renderer_->createTexture(p->width, p->height, p->rgba.data(), error);
  else
    error = "its pixel count does not match its size";
  if (!id) log_->error("a made picture " + std::to_string(p->width) + "x" + std::to_string(p->height) + " cannot be shown: " + error);
  // The address alone is the key, so pixels changed after the first request do not reach the
  // texture.
  pictures_[p.get()] = {p, id};
  return id;
}

gfx::TextureId TextureLibrary::file(const std::string& path) {
  if (path.empty()) return 0;
  if (auto it = files_.find(path); it != files_.end()) return it->second;
  std::string error;
  gfx::TextureId id = renderer_->loadTexture(path, error);
  if (!id) log_->error("picture " + path + " cannot be shown: " + error);
  files_[path] = id;
  return id;
}

gfx::TextureId TextureLibrary::emoji(const std::string& sequence) {
  if (sequence.empty()) return 0;
  if (auto it = emoji_.find(sequence); it != emoji_.end()) return it->second;
  if (!emojiRaster_) emojiRaster_ = std::make_unique<gfx::EmojiRasterizer>();
  gfx::RgbaImage img;
  std::string error;
  gfx::TextureId id = 0;
  // Rasterizing and uploading can each fail; both leave the id at 0 and share the log line below.
  if (emojiRaster_->render(sequence, img, error)) id = renderer_->createTexture(img.width, img.height, img.pixels.data(), error);
  if (!id) log_->error("emoji picture '" + sequence + "' cannot be shown: " + error);
  emoji_[sequence] = id;
  return id;
}

}  // namespace kt::desktop

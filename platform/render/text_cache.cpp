/*
 * Looks up a text's texture by a string key, and on a miss rasterises and uploads it. Each lookup
 * stamps the entry with the frame counter that endFrame() advances and compares when dropping old
 * entries.
 */
#include "platform/render/text_cache.h"

namespace kt::gfx {
namespace {

// The size goes in as rounded pixels, so 15.6 and 16.4 share an entry. Alignment counts only for
// wrapped text, as it cannot change a single line.
std::string key(const std::string& text, const TextStyle& s, float wrap) {
  std::string k;
  k.reserve(text.size() + 32);
  k += std::to_string(TextRasterizer::pixelSize(s.size));
  k += s.bold ? 'b' : 'r';
  k += static_cast<char>('0' + static_cast<int>(s.effect));
  if (s.effect != TextEffect::None) k += std::to_string(s.effectSize);
  bool wrapped = wrap > 0 || text.find('\n') != std::string::npos;
  if (wrapped) {
    k += 'w';
    k += std::to_string(static_cast<int>(wrap));
    k += static_cast<char>('0' + static_cast<int>(s.align));
  }
  k += '|';
  k += text;
  return k;
}

}  // namespace

const Texture* TextCache::get(const std::string& text, const TextStyle& style, float wrapWidth) {
  if (text.empty()) return nullptr;
  std::string k = key(text, style, wrapWidth);
  auto it = entries_.find(k);
  if (it == entries_.end()) {
    TextRaster r;
    Entry e;
    if (!raster_->rasterize(text, style, wrapWidth, r, error_)) {
      // Keep an empty entry so a bad string is reported once, not every frame.
      it = entries_.emplace(std::move(k), std::move(e)).first;
    } else {
      e.texture = Texture::fromRg(r.width, r.height, r.rg.data());
      it = entries_.emplace(std::move(k), std::move(e)).first;
    }
  }
  it->second.lastUsed = frame_;
  // The pointer holds until endFrame() drops the entry; growth of the map does not move its
  // elements.
  return it->second.texture.valid() ? &it->second.texture : nullptr;
}

void TextCache::endFrame(std::uint64_t maxAge) {
  ++frame_;
  // Small caches keep everything. Otherwise, with maxAge 600, an entry last used in frame 10 goes
  // when the counter reaches 611.
  if (entries_.size() < 256) return;
  for (auto it = entries_.begin(); it != entries_.end();)
    it = frame_ - it->second.lastUsed > maxAge ? entries_.erase(it) : std::next(it);
}

}  // namespace kt::gfx

#pragma once
// Text textures cached by what changes their pixels (string, size, weight, effect, wrap);
// colours are applied when drawing. Entries unused for a while are dropped.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/text_raster.h"
#include "platform/render/texture.h"

namespace kt::gfx {

class TextCache {
 public:
  explicit TextCache(TextRasterizer& raster) : raster_(&raster) {}
  // Null for empty or undrawable text (the reason goes to lastError()).
  const Texture* get(const std::string& text, const TextStyle& style, float wrapWidth = 0);
  // Call once a frame: forgets entries not used for `maxAge` frames.
  void endFrame(std::uint64_t maxAge = 600);
  std::size_t size() const { return entries_.size(); }
  const std::string& lastError() const { return error_; }

 private:
  struct Entry {
    Texture texture;
    std::uint64_t lastUsed = 0;
  };
  TextRasterizer* raster_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t frame_ = 0;
  std::string error_;
};

}  // namespace kt::gfx

#pragma once
// Draws the screen layer in pixels: images (rounded, filled), texts and emoji pictures in
// list order, then screen particles, then the full-screen fade.
#include <cstdint>

#include "platform/render/emoji_cache.h"
#include "platform/render/frame.h"
#include "platform/render/quad_batch.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture.h"

namespace kt::gfx {

// Pixel coordinates (top-left origin) to clip space.
Mat4 screenProjection(int width, int height);
// The opacity of a plain rectangle over the whole screen, 0 for any other item. An opaque one
// hides everything drawn before it; a translucent one (a dim) can be folded into it.
float screenLayerAlpha(const UiItem& item, const TextureStore& textures, int width, int height);

class UiPass {
 public:
  UiPass(QuadBatch& quads, const TextureStore& textures, TextCache& text, EmojiCache& emoji,
         const Texture& particleAtlas)
      : quads_(&quads), textures_(&textures), text_(&text), emoji_(&emoji), atlas_(&particleAtlas) {}
  // Draws the items from `firstItem` on (those before it are hidden), then particles and fade.
  // `foldedDim`: a translucent full-screen layer whose colour is mixed into the items before
  // it (and the clear) instead of being drawn; none when past the end.
  void draw(const FrameDesc& f, int width, int height, std::size_t firstItem = 0, std::size_t foldedDim = SIZE_MAX);

 private:
  void image(const UiImage& i);
  // Big plain rounded rectangles are drawn as corners, rim and a plain middle.
  static constexpr float kSplitArea = 32768;  // pixels; smaller ones would only add draw calls
  void roundedInPieces(const Quad& whole, const UiRect& rect, const Texture& white);
  void text(const UiText& t);
  void emoji(const UiEmoji& e);
  QuadBatch* quads_;
  const TextureStore* textures_;
  TextCache* text_;
  EmojiCache* emoji_;
  const Texture* atlas_;
};

}  // namespace kt::gfx

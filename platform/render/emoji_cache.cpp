/*
 * Draws an emoji sequence once through the font library, keeps it as a texture and hands the same
 * one out on later calls. Constructing the rasterizer opens the font and stores any failure as
 * text, which render then reports. The cache calls render just for sequences it has not met; one
 * that fails stays in the map as an invalid texture.
 */
#include "platform/render/emoji_cache.h"
#include "platform/render/font_files.h"
#include "platform/render/texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace kt::gfx {

EmojiRasterizer::EmojiRasterizer() : EmojiRasterizer(locateFonts().emoji) {}

EmojiRasterizer::EmojiRasterizer(std::string fontPath) : path_(std::move(fontPath)) {
  if (path_.empty()) {
    openError_ = "no colour font for pictures is installed";
    return;
  }
  if (TTF_Init() != 0) {
    openError_ = std::string("font library failed to start: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  // The colour bitmaps exist at one size; 109 points selects it.
  font_ = TTF_OpenFont(path_.c_str(), 109);
  if (!font_) openError_ = "could not open the emoji font " + path_ + ": " + TTF_GetError();
}

EmojiRasterizer::~EmojiRasterizer() {
  // The font has to close before the library shuts down.
  if (font_) TTF_CloseFont(font_);
  if (ttf_) TTF_Quit();
}

bool EmojiRasterizer::render(const std::string& emoji, RgbaImage& out, std::string& error) {
  if (!font_) { error = openError_; return false; }
  if (emoji.empty()) { error = "empty emoji"; return false; }
  SDL_Surface* s = TTF_RenderUTF8_Blended(font_, emoji.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) { error = "could not draw emoji \"" + emoji + "\": " + TTF_GetError(); return false; }
  if (!imageFromSurface(s, out, error)) {
    error = "could not convert emoji: " + error;
    return false;
  }
  return true;
}

// Adding entries does not move the stored textures, so earlier pointers stay valid.
const Texture* EmojiCache::get(const std::string& emoji) {
  auto it = entries_.find(emoji);
  if (it == entries_.end()) {
    RgbaImage img;
    Texture t;
    if (raster_->render(emoji, img, error_)) t = Texture::fromRgba(img, Texture::Filter::Trilinear);
    it = entries_.emplace(emoji, std::move(t)).first;
  }
  return it->second.valid() ? &it->second : nullptr;
}

}  // namespace kt::gfx

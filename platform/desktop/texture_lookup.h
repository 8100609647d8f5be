#pragma once
// How the collectors turn picture names into textures; plain functions so the collectors can
// run without a GL context in tests.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/resources.h"

#include "platform/desktop/text_fit.h"
#include "platform/render/frame.h"

namespace kt::desktop {

struct TextureLookup {
  std::function<gfx::TextureId(const std::string& file)> file;
  std::function<gfx::TextureId(const std::string& emoji)> emoji;
  std::function<gfx::TextureId(const std::shared_ptr<const Picture>& picture)> picture;
  // Fits texts to their boxes; without it texts are drawn at their own size.
  std::function<FittedText(const std::string& text, const gfx::TextStyle& style, Vec2 box)> fitText;
  gfx::TextureId fileTexture(const std::string& f) const { return f.empty() || !file ? 0 : file(f); }
  gfx::TextureId pictureTexture(const std::shared_ptr<const Picture>& p) const { return !p || !picture ? 0 : picture(p); }
  // A sprite's own pixels first, then its file.
  gfx::TextureId spriteTexture(const Sprite& s) const { return s.picture ? pictureTexture(s.picture) : fileTexture(s.file); }
  gfx::TextureId emojiTexture(const std::string& e) const { return e.empty() || !emoji ? 0 : emoji(e); }
};

}  // namespace kt::desktop

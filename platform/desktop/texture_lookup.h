#pragma once
// How the collectors turn picture names into textures; plain functions so the collectors can
// run without a GL context in tests.
#include <functional>
#include <string>

#include "platform/render/frame.h"

namespace kt::desktop {

struct TextureLookup {
  std::function<gfx::TextureId(const std::string& file)> file;
  std::function<gfx::TextureId(const std::string& emoji)> emoji;
  gfx::TextureId fileTexture(const std::string& f) const { return f.empty() || !file ? 0 : file(f); }
  gfx::TextureId emojiTexture(const std::string& e) const { return e.empty() || !emoji ? 0 : emoji(e); }
};

}  // namespace kt::desktop

/*
 * Turns image files, SDL surfaces and raw pixels into GL textures and keeps them under ids. A file
 * is decoded to RGBA, then fromRgba() premultiplies it, notes its visible bounds and whether it is
 * all white, and uploads it with any mip levels. fromRg() uploads two-channel data as it is.
 * Texture owns its GL name, so these objects need a current context when created and when
 * destroyed.
 */
#include "platform/render/texture.h"

// SDL after epoxy (texture.h includes gl.h).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace kt::gfx {

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

Texture& Texture::operator=(Texture&& o) noexcept {
  if (this != &o) {
    if (id_) glDeleteTextures(1, &id_);
    id_ = o.id_;
    width_ = o.width_;
    height_ = o.height_;
    filter_ = o.filter_;
    contentMin_ = o.contentMin_;
    contentMax_ = o.contentMax_;
    allWhite_ = o.allWhite_;
    // Keeps the source's destructor from deleting the name now held here.
    o.id_ = 0;
  }
  return *this;
}

// Works in place, so a second call would darken the colours again. Adding 127 rounds to nearest:
// 200 at alpha 128 gives (25600 + 127) / 255 = 100.
void premultiply(RgbaImage& img) {
  for (std::size_t i = 0; i + 3 < img.pixels.size(); i += 4) {
    unsigned a = img.pixels[i + 3];
    for (std::size_t k = 0; k < 3; ++k)
      img.pixels[i + k] = static_cast<std::uint8_t>((img.pixels[i + k] * a + 127) / 255);
  }
}

namespace {

// Half size, each texel the mean of up to four below it (premultiplied, so edges stay clean).
RgbaImage halve(const RgbaImage& a) {
  RgbaImage b;
  b.width = std::max(1, a.width / 2);
  b.height = std::max(1, a.height / 2);
  b.pixels.resize(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) * 4);
  auto at = [&](int x, int y, int k) {
    // Clamping matters once a side is 1 texel long: the second sample then repeats the first, as
    // when a 4 x 1 level becomes 2 x 1.
    x = std::min(x, a.width - 1);
    y = std::min(y, a.height - 1);
    return static_cast<unsigned>(a.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                           static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(k)]);
  };
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      for (int k = 0; k < 4; ++k) {
        // Adding 2 before dividing rounds to nearest: 255, 255, 0 and 0 give 512 / 4 = 128.
        unsigned sum = at(2 * x, 2 * y, k) + at(2 * x + 1, 2 * y, k) + at(2 * x, 2 * y + 1, k) + at(2 * x + 1, 2 * y + 1, k);
        b.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)) * 4 +
                 static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
  return b;
}

// Bounds of the texels with any alpha, widened by what filtering and the smaller mip levels
// reach; the whole image when it is mostly visible anyway.
void contentBounds(const RgbaImage& img, Vec2& lo, Vec2& hi) {
  // Starts inside out, so the first visible texel sets all four bounds and x1 stays -1 when there
  // is none.
  int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 4 + 3]) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  lo = {0, 0};
  hi = {1, 1};
  if (x1 < 0) {  // nothing visible: keep the whole quad, it is drawn as given
    return;
  }
  // A sixteenth of the longer side, at least 2 texels. In a 256 x 64 image the margin is 16, so
  // visible columns 100 to 149 give 84/256 to 166/256; the extra 1 takes in the far edge of the
  // last texel.
  const int margin = std::max(2, std::max(img.width, img.height) / 16);
  const auto w = static_cast<float>(img.width), h = static_cast<float>(img.height);
  lo = {std::max(0, x0 - margin) / w, std::max(0, y0 - margin) / h};
  hi = {std::min(img.width, x1 + 1 + margin) / w, std::min(img.height, y1 + 1 + margin) / h};
}

}  // namespace

Texture Texture::fromRgba(const RgbaImage& src, Filter filter) {
  Texture t;
  if (src.width <= 0 || src.height <= 0) return t;
  // A copy, because premultiplying changes the pixels and the caller's image must stay as it was.
  RgbaImage img = src;
  premultiply(img);
  contentBounds(img, t.contentMin_, t.contentMax_);
  // Tested after premultiplying, so it holds only for opaque white; white with lower alpha has
  // already been scaled down.
  t.allWhite_ = std::all_of(img.pixels.begin(), img.pixels.end(), [](std::uint8_t v) { return v == 255; });
  glGenTextures(1, &t.id_);
  t.width_ = img.width;
  t.height_ = img.height;
  t.filter_ = filter;
  glBindTexture(GL_TEXTURE_2D, t.id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (filter != Filter::Linear) {
    // Made here rather than with glGenerateMipmap: Mesa's software GL compiles shaders for
    // that on first use, some 100 ms at start-up.
    RgbaImage level = std::move(img);
    // The chain must run down to 1 x 1, for example 8 x 2, 4 x 1, 2 x 1, 1 x 1. With a level
    // absent GL treats the texture as incomplete under a mipmap filter.
    for (int l = 1; level.width > 1 || level.height > 1; ++l) {
      level = halve(level);
      glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   level.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    filter == Filter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  } else {
    // GL's default minifying filter expects mip levels, so a texture with only level 0 has to set
    // this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return t;
}

Texture Texture::fromRg(int w, int h, const std::uint8_t* rg) {
  Texture t;
  if (w <= 0 || h <= 0) return t;
  glGenTextures(1, &t.id_);
  t.width_ = w;
  t.height_ = h;
  glBindTexture(GL_TEXTURE_2D, t.id_);
  // Rows are w * 2 bytes with no padding. At width 3 that is 6 bytes, but the default alignment of
  // 4 would make GL step 8 and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, w, h, 0, GL_RG, GL_UNSIGNED_BYTE, rg);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  return t;
}

// Takes over `s` and frees it on success and failure alike, so the caller must not touch it
// afterwards. RGBA32 means R, G, B, A in byte order on any machine, matching the GL upload.
bool imageFromSurface(SDL_Surface* s, RgbaImage& out, std::string& error) {
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) {
    error = SDL_GetError();
    return false;
  }
  out.width = c->w;
  out.height = c->h;
  out.pixels.resize(static_cast<std::size_t>(c->w) * static_cast<std::size_t>(c->h) * 4);
  const auto* src = static_cast<const std::uint8_t*>(c->pixels);
  // Copied row by row because the surface's pitch may be wider than w * 4, while the output is
  // tightly packed.
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c->w) * 4],
                src + static_cast<std::ptrdiff_t>(y) * c->pitch, static_cast<std::size_t>(c->w) * 4);
  SDL_FreeSurface(c);
  return true;
}

bool loadImageFile(const std::string& path, RgbaImage& out, std::string& error) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    error = "could not read image " + path + ": " + IMG_GetError();
    return false;
  }
  if (!imageFromSurface(s, out, error)) {
    error = "could not convert image " + path + ": " + error;
    return false;
  }
  return true;
}

// Uploads a 1 x 1 white texture at once, so the GL context must already be current. Multiplying by
// white leaves a quad's own colour unchanged.
TextureStore::TextureStore() {
  RgbaImage w{1, 1, {255, 255, 255, 255}};
  white_ = Texture::fromRgba(w, Texture::Filter::Linear);
}

// Takes ownership of the texture; an invalid one is not stored and yields 0.
TextureId TextureStore::add(Texture t) {
  if (!t.valid()) return 0;
  TextureId id = next_++;
  textures_.emplace(id, std::move(t));
  return id;
}

// Erasing destroys the Texture and with it the GL name; an unknown id does nothing.
void TextureStore::release(TextureId id) { textures_.erase(id); }

// Unknown and released ids fall back to white, so callers get a usable reference without checking.
// A reference to a stored texture ends with its release().
const Texture& TextureStore::get(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? white_ : it->second;
}

}  // namespace kt::gfx

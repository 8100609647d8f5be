#include "platform/render/texture.h"

// SDL after epoxy (texture.h includes gl.h).
#include <SDL.h>
#include <SDL_image.h>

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
    o.id_ = 0;
  }
  return *this;
}

void premultiply(RgbaImage& img) {
  for (std::size_t i = 0; i + 3 < img.pixels.size(); i += 4) {
    unsigned a = img.pixels[i + 3];
    for (std::size_t k = 0; k < 3; ++k)
      img.pixels[i + k] = static_cast<std::uint8_t>((img.pixels[i + k] * a + 127) / 255);
  }
}

Texture Texture::fromRgba(const RgbaImage& src, Filter filter) {
  Texture t;
  if (src.width <= 0 || src.height <= 0) return t;
  RgbaImage img = src;
  premultiply(img);
  glGenTextures(1, &t.id_);
  t.width_ = img.width;
  t.height_ = img.height;
  glBindTexture(GL_TEXTURE_2D, t.id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (filter != Filter::Linear) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    filter == Filter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  } else {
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
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, w, h, 0, GL_RG, GL_UNSIGNED_BYTE, rg);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  return t;
}

bool loadImageFile(const std::string& path, RgbaImage& out, std::string& error) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    error = "could not read image " + path + ": " + IMG_GetError();
    return false;
  }
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) {
    error = "could not convert image " + path + ": " + SDL_GetError();
    return false;
  }
  out.width = c->w;
  out.height = c->h;
  out.pixels.resize(static_cast<std::size_t>(c->w) * static_cast<std::size_t>(c->h) * 4);
  const auto* src = static_cast<const std::uint8_t*>(c->pixels);
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c->w) * 4],
                src + static_cast<std::ptrdiff_t>(y) * c->pitch, static_cast<std::size_t>(c->w) * 4);
  SDL_FreeSurface(c);
  return true;
}

TextureStore::TextureStore() {
  RgbaImage w{1, 1, {255, 255, 255, 255}};
  white_ = Texture::fromRgba(w, Texture::Filter::Linear);
}

TextureId TextureStore::add(Texture t) {
  if (!t.valid()) return 0;
  TextureId id = next_++;
  textures_.emplace(id, std::move(t));
  return id;
}

void TextureStore::release(TextureId id) { textures_.erase(id); }

const Texture& TextureStore::get(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? white_ : it->second;
}

}  // namespace kt::gfx

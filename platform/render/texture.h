#pragma once
// GPU textures: a move-only owner and a store that hands out plain ids to the draw list.
#include <string>
#include <unordered_map>

#include "platform/render/frame.h"
#include "platform/render/gl.h"
#include "platform/render/image.h"

struct SDL_Surface;

namespace kt::gfx {

class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(Texture&& o) noexcept
      : id_(o.id_), width_(o.width_), height_(o.height_), filter_(o.filter_), contentMin_(o.contentMin_),
        contentMax_(o.contentMax_), allWhite_(o.allWhite_) {
    o.id_ = 0;
  }
  Texture& operator=(Texture&& o) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // How a texture is sampled when drawn smaller than it is. Trilinear looks best and
  // costs the software rasteriser twice the reads of Mipmapped.
  enum class Filter { Linear, Mipmapped, Trilinear };
  // Straight-alpha RGBA in; stored premultiplied so filtering leaves no dark fringes.
  static Texture fromRgba(const RgbaImage& img, Filter filter);
  // Two channels, red and green, for text coverage.
  static Texture fromRg(int w, int h, const std::uint8_t* rg);

  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool valid() const { return id_ != 0; }
  Filter filter() const { return filter_; }
  // Where the visible texels are (image space, top-left origin, a filter's reach added):
  // quads of plain pictures are cut to it, as transparent pixels still cost shading.
  Vec2 contentMin() const { return contentMin_; }
  Vec2 contentMax() const { return contentMax_; }
  // Every texel opaque white: any sampling of it reads 1, so quads drawn with it need no read.
  bool allWhite() const { return allWhite_; }

 private:
  GLuint id_ = 0;
  int width_ = 0, height_ = 0;
  Filter filter_ = Filter::Linear;
  Vec2 contentMin_{0, 0}, contentMax_{1, 1};
  bool allWhite_ = false;
};

// Premultiplies an image in place.
void premultiply(RgbaImage& img);
// Decodes an image file (PNG, JPEG, ...) to RGBA; false with a reason.
bool loadImageFile(const std::string& path, RgbaImage& out, std::string& error);
// Copies an SDL surface into RGBA8 rows and frees it.
bool imageFromSurface(SDL_Surface* surface, RgbaImage& out, std::string& error);

class TextureStore {
 public:
  TextureStore();
  TextureId add(Texture t);
  void release(TextureId id);
  // The texture for an id; the plain white one for 0 or an unknown id.
  const Texture& get(TextureId id) const;
  const Texture& white() const { return white_; }

 private:
  Texture white_;
  std::unordered_map<TextureId, Texture> textures_;
  TextureId next_ = 1;
};

}  // namespace kt::gfx

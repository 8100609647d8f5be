/*
 * Copies the current framebuffer into memory, turns it upright and encodes it through SDL_image.
 * saveScreenshot() chains the other two functions: readPixels() yields an RGBA picture, its alpha
 * is forced opaque, and savePng() checks and writes it. A bad size travels as an empty picture,
 * which savePng() turns into an error.
 */
#include "platform/render/screenshot.h"

#include "platform/render/gl.h"
// SDL after epoxy.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace kt::gfx {

RgbaImage readPixels(int w, int h) {
  RgbaImage img;
  if (w <= 0 || h <= 0) return img;
  img.width = w;
  img.height = h;
  std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> raw(rowBytes * static_cast<std::size_t>(h));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  img.pixels.resize(raw.size());
  // GL rows start at the bottom.
  for (int y = 0; y < h; ++y)
    std::memcpy(&img.pixels[static_cast<std::size_t>(y) * rowBytes],
                &raw[static_cast<std::size_t>(h - 1 - y) * rowBytes], rowBytes);
  return img;
}

bool savePng(const RgbaImage& img, const std::string& path, std::string& error) {
  // SDL will read height rows of width * 4 bytes straight from the vector, so the sizes must
  // agree: a 2 x 3 picture holds exactly 24 bytes.
  if (img.width <= 0 || img.height <= 0 ||
      img.pixels.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4) {
    error = "nothing to save: the picture is empty";
    return false;
  }
  // The surface borrows the pixels instead of copying them, so freeing it leaves them to `img`.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.pixels.data()), img.width,
                                                      img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = std::string("could not wrap the picture: ") + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = "could not write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

bool saveScreenshot(int w, int h, const std::string& path, std::string& error) {
  RgbaImage img = readPixels(w, h);
  // The window's alpha is meaningless in a picture file.
  for (std::size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  return savePng(img, path, error);
}

}  // namespace kt::gfx

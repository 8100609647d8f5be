#pragma once
// Lays out and rasterises text in Andika with SDL2_ttf (blended, anti-aliased) on the CPU.
// The result has two coverage channels: red for the letters, green for the outline or
// shadow, so the colours can change without rasterising again.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/font_files.h"
#include "platform/render/frame.h"

typedef struct _TTF_Font TTF_Font;

namespace kt::gfx {

struct TextRaster {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rg;  // width * height * 2
};

class TextRasterizer {
 public:
  // Andika as fontconfig finds it.
  TextRasterizer() : TextRasterizer(locateFonts()) {}
  explicit TextRasterizer(const FontFiles& fonts) : TextRasterizer(fonts.regular, fonts.bold) {}
  TextRasterizer(std::string regularFile, std::string boldFile);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Size in pixels of the rasterised text (outline and shadow included). wrapWidth 0:
  // break only at newlines.
  Vec2 measure(const std::string& text, const TextStyle& style, float wrapWidth = 0);
  // False with `error` when the font is missing or the text is not valid UTF-8; an empty
  // text gives an empty raster and true.
  bool rasterize(const std::string& text, const TextStyle& style, float wrapWidth, TextRaster& out,
                 std::string& error);
  static int pixelSize(float size);

 private:
  TTF_Font* font(int px, bool bold);
  std::string regular_, bold_;
  std::string error_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace kt::gfx

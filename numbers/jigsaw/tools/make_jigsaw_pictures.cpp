// Build step: the ten jigsaw pictures from their clip art (already rasterised by rsvg-convert
// with a transparent page), trimmed, fitted, laid on their two-colour backgrounds, and cut
// into the pieces of every difficulty.
//   make_jigsaw_pictures OUT_DIR SRC0.png … SRC9.png
// writes OUT_DIR/Original/<n>.png and OUT_DIR/<difficulty>/<n>/<k>.png.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "numbers/jigsaw/jigsaw_cut.h"
#include "numbers/jigsaw/jigsaw_pictures.h"

namespace {

using kt::jigsaw::Difficulty;

struct Image {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;  // RGBA, straight alpha
  // Pixels lie row by row, four bytes each: in an image 10 wide, (2, 1) starts at byte (10 + 2) *
  // 4 = 48. There is no range check, so x and y must be inside the image.
  std::uint8_t* at(int x, int y) { return &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4]; }
};

bool load(const std::string& file, Image& img) {
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError()), false;
  // RGBA32 means the byte order R, G, B, A on any machine, which the channel indexes 0 to 3 below
  // rely on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  img.w = s->w, img.h = s->h;
  img.px.resize(static_cast<std::size_t>(img.w * img.h * 4));
  // Copied row by row because a surface's pitch can be wider than w * 4 bytes.
  for (int y = 0; y < img.h; ++y)
    std::copy_n(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, img.w * 4, img.px.data() + static_cast<std::size_t>(y * img.w * 4));
  SDL_FreeSurface(s);
  return true;
}

bool save(const std::filesystem::path& file, Image& img) {
  std::filesystem::create_directories(file.parent_path());
  // The surface borrows img.px without copying, so the pixels must stay alive until it is freed.
  // Freeing it leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.px.data(), img.w, img.h, 32, img.w * 4, SDL_PIXELFORMAT_RGBA32);
  bool ok = s && IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) std::fprintf(stderr, "%s: %s\n", file.string().c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

// The drawing's own bounding box (an A4 page keeps a small bird in its middle).
Image trim(Image& src) {
  // The bounds start inside out, so the first visible pixel sets all four. If x1 is still -1 there
  // was none, and the empty result has width 0, which main checks for.
  int x0 = src.w, y0 = src.h, x1 = -1, y1 = -1;
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      if (src.at(x, y)[3] > 0) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  Image out;
  if (x1 < 0) return out;
  out.w = x1 - x0 + 1, out.h = y1 - y0 + 1;
  out.px.resize(static_cast<std::size_t>(out.w * out.h * 4));
  for (int y = 0; y < out.h; ++y) std::copy_n(src.at(x0, y0 + y), out.w * 4, out.at(0, y));
  return out;
}

// Scaled to fit the box, keeping its shape, by averaging the source pixels under each.
Image fit(Image& src, int bw, int bh) {
  // The smaller ratio wins so that both sides fit: 1120 by 560 in a box of 560 by 560 gives f =
  // 0.5 and a result of 560 by 280.
  double f = std::min(static_cast<double>(bw) / src.w, static_cast<double>(bh) / src.h);
  Image out;
  out.w = std::max(1, static_cast<int>(src.w * f)), out.h = std::max(1, static_cast<int>(src.h * f));
  out.px.resize(static_cast<std::size_t>(out.w * out.h * 4));
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      // The source columns under output column x: with f = 0.5, x = 3 covers columns 6 and 7. When
      // enlarging, the range could come out empty, so at least one column is kept and n is never
      // 0.
      int sx0 = static_cast<int>(x / f), sx1 = std::max(sx0 + 1, std::min(src.w, static_cast<int>((x + 1) / f)));
      int sy0 = static_cast<int>(y / f), sy1 = std::max(sy0 + 1, std::min(src.h, static_cast<int>((y + 1) / f)));
      double acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx, ++n) {
          const std::uint8_t* p = src.at(sx, sy);
          double a = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) acc[c] += p[c] * a;  // premultiplied while averaging
          acc[3] += p[3];
        }
      std::uint8_t* o = out.at(x, y);
      double alpha = acc[3] / n;
      // Divides the alpha back out. An opaque pixel of 200 averaged with a clear one gives 100 at
      // half alpha, and 100 / 0.5 restores 200, so edges don't darken.
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(alpha > 0 ? std::clamp(acc[c] / n / (alpha / 255.0), 0.0, 255.0) : 0);
      o[3] = static_cast<std::uint8_t>(alpha + 0.5);
    }
  return out;
}

// Centres the drawing on an opaque vertical gradient. The drawing should be no larger than
// kPictureSize a side, which the boxes in kPictures ensure.
Image compose(Image& drawing, unsigned top, unsigned bottom) {
  const int size = kt::jigsaw::kPictureSize;
  Image out;
  out.w = out.h = size;
  out.px.resize(static_cast<std::size_t>(size * size * 4));
  int ox = (size - drawing.w) / 2, oy = (size - drawing.h) / 2;
  for (int y = 0; y < size; ++y) {
    // Dividing by size - 1 makes the last row exactly the bottom colour.
    double t = static_cast<double>(y) / (size - 1);
    for (int x = 0; x < size; ++x) {
      std::uint8_t* o = out.at(x, y);
      for (int c = 0; c < 3; ++c) {
        // Shifts of 16, 8 and 0 pick red, green and blue out of 0xRRGGBB.
        int shift = 16 - 8 * c;
        o[c] = static_cast<std::uint8_t>(((top >> shift) & 0xff) * (1 - t) + ((bottom >> shift) & 0xff) * t + 0.5);
      }
      o[3] = 255;
      int dx = x - ox, dy = y - oy;
      if (dx < 0 || dy < 0 || dx >= drawing.w || dy >= drawing.h) continue;
      const std::uint8_t* d = drawing.at(dx, dy);
      double a = d[3] / 255.0;
      // o still holds the background here, so this blends the drawing over it by the drawing's
      // alpha.
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(d[c] * a + o[c] * (1 - a) + 0.5);
    }
  }
  return out;
}

// Cuts one picture into grid * grid images, numbered row by row from the top left, and stops at
// the first that can't be saved.
bool cut(Image& picture, const Difficulty& d, int number, const std::filesystem::path& out) {
  // The seed depends on the grid and the picture number alone, so a rebuild asks for the same cut.
  auto edges = kt::jigsaw::cutGrid(d.grid, kt::jigsaw::cutSeed(d, number));
  const float cell = static_cast<float>(picture.w) / static_cast<float>(d.grid);
  // Larger than the cell to make room for tabs: a grid of 3 has cells of 200 and images of 320
  // pixels, a grid of 5 has 120 and 192.
  const int size = kt::jigsaw::pieceImageSize(d.grid);
  const float reach = kt::jigsaw::kTabReach * cell;
  for (int k = 0; k < d.grid * d.grid; ++k) {
    auto mask = kt::jigsaw::pieceMask(kt::jigsaw::pieceOutline(edges[static_cast<std::size_t>(k)]), size);
    Image piece;
    piece.w = piece.h = size;
    piece.px.assign(static_cast<std::size_t>(size * size * 4), 0);
    // The image starts one reach before its cell, so a piece in the first column or row has a
    // negative start.
    float left = static_cast<float>(k % d.grid) * cell - reach, top = static_cast<float>(k / d.grid) * cell - reach;
    // Picture pixels per piece pixel; the image spans the cell plus a reach on both sides.
    float step = (cell + 2 * reach) / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        std::uint8_t a = mask[static_cast<std::size_t>(y * size + x)];
        // Outside the outline the pixel stays fully clear, as assign left it.
        if (!a) continue;
        // Samples at the pixel's centre. The clamp keeps border pieces, whose images extend past
        // the picture, from reading outside it.
        int sx = std::clamp(static_cast<int>(left + (static_cast<float>(x) + 0.5f) * step), 0, picture.w - 1);
        int sy = std::clamp(static_cast<int>(top + (static_cast<float>(y) + 0.5f) * step), 0, picture.h - 1);
        std::uint8_t* o = piece.at(x, y);
        std::copy_n(picture.at(sx, sy), 3, o);
        o[3] = a;
      }
    if (!save(out / d.name / std::to_string(number) / (std::to_string(k) + ".png"), piece)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto& pictures = kt::jigsaw::kPictures;
  // The program name, OUT_DIR and ten sources make 12.
  if (argc != 2 + static_cast<int>(pictures.size())) {
    std::fprintf(stderr, "usage: %s OUT_DIR SRC0.png ... SRC%zu.png\n", argv[0], pictures.size() - 1);
    return 2;
  }
  std::filesystem::path out = argv[1];
  IMG_Init(IMG_INIT_PNG);
  int failed = 0;
  // Sources are matched to kPictures by position, and n also names the output files, so the order
  // of the arguments matters.
  for (std::size_t n = 0; n < pictures.size(); ++n) {
    const auto& p = pictures[n];
    Image big;
    if (!load(argv[2 + n], big)) {
      // A failure is counted and the remaining pictures are still made; the exit code then tells
      // the build: 1 for any failure, 2 for wrong usage.
      ++failed;
      continue;
    }
    Image drawing = trim(big);
    if (drawing.w == 0) {
      std::fprintf(stderr, "%s: the drawing is empty\n", argv[2 + n]);
      ++failed;
      continue;
    }
    Image fitted = fit(drawing, p.boxW, p.boxH);
    Image picture = compose(fitted, p.top, p.bottom);
    if (!save(out / "Original" / (std::to_string(n) + ".png"), picture)) ++failed;
    for (const Difficulty& d : kt::jigsaw::kDifficulties)
      if (!cut(picture, d, static_cast<int>(n), out)) ++failed;
  }
  IMG_Quit();
  return failed ? 1 : 0;
}

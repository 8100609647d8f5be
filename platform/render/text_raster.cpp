/*
 * Turns UTF-8 text into a two-channel coverage raster. rasterize() checks the text, takes a font
 * from the cache, renders white glyphs with SDL_ttf and stamps their alpha into the channels,
 * adding room for an outline or shadow. measure() predicts the same size, running the full raster
 * only for wrapped text. Fonts are shared between calls, so outline and alignment settings are set
 * again before they matter.
 */
#include "platform/render/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace kt::gfx {
namespace {

// Owns one SDL surface, so the early returns in rasterize() free it.
struct Surface {
  SDL_Surface* s = nullptr;
  explicit Surface(SDL_Surface* p) : s(p) {}
  ~Surface() { if (s) SDL_FreeSurface(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
};

int wrapAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center: break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

// The caller owns the result, or gets null when rendering or conversion fails. ARGB8888 puts alpha
// in the top byte, where stamp() reads it.
SDL_Surface* render(TTF_Font* f, const std::string& text, bool wrapped, Uint32 wrap) {
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = wrapped ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, wrap)
                           : TTF_RenderUTF8_Blended(f, text.c_str(), white);
  if (!s) return nullptr;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

// Copies a surface's alpha into one channel of the raster at an offset.
void stamp(const SDL_Surface* s, TextRaster& r, int channel, int ox, int oy) {
  const auto* base = static_cast<const std::uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    int ty = y + oy;
    if (ty < 0 || ty >= r.height) continue;
    // Steps by pitch, since SDL may pad its rows.
    const auto* row = reinterpret_cast<const Uint32*>(base + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      int tx = x + ox;
      if (tx < 0 || tx >= r.width) continue;
      auto a = static_cast<std::uint8_t>(row[x] >> 24);
      std::uint8_t& d = r.rg[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(r.width) + static_cast<std::size_t>(tx)) * 2 + static_cast<std::size_t>(channel)];
      // Keeps the stronger coverage where stamps overlap in a channel.
      d = std::max(d, a);
    }
  }
}

// Checks the structure of sequences: the lead byte gives the length and each following byte must
// start with bits 10. C3 A9 passes as one two-byte sequence, while C3 alone fails because it runs
// past the end.
bool validUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

}  // namespace

TextRasterizer::TextRasterizer(std::string regularFile, std::string boldFile)
    : regular_(std::move(regularFile)), bold_(std::move(boldFile)) {
  if (TTF_Init() != 0) error_ = std::string("font library failed to start: ") + TTF_GetError();
}

TextRasterizer::~TextRasterizer() {
  // Fonts have to be closed while the library is still running. TTF_Quit() then balances only a
  // TTF_Init() that succeeded.
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (error_.empty()) TTF_Quit();
}

// Rounds to the nearest pixel within 4 to 512, so 15.5 becomes 16 and 2 becomes 4; NaN and
// infinity give 12.
int TextRasterizer::pixelSize(float size) {
  if (!std::isfinite(size)) return 12;
  return std::clamp(static_cast<int>(std::lround(size)), 4, 512);
}

TTF_Font* TextRasterizer::font(int px, bool bold) {
  auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& path = bold ? bold_ : regular_;
  TTF_Font* f = ok() && !path.empty() ? TTF_OpenFont(path.c_str(), px) : nullptr;
  fonts_.emplace(key, f);  // remember failures too, so a missing font is not retried each frame
  return f;
}

bool TextRasterizer::rasterize(const std::string& text, const TextStyle& st, float wrapWidth, TextRaster& out,
                               std::string& error) {
  // Cleared first, so every failure leaves an empty raster.
  out = TextRaster{};
  if (!ok()) { error = error_; return false; }
  if (!validUtf8(text)) { error = "text is not valid UTF-8"; return false; }
  int px = pixelSize(st.size);
  TTF_Font* f = font(px, st.bold);
  if (!f) {
    const std::string& path = st.bold ? bold_ : regular_;
    error = path.empty() ? std::string("no font for text is installed")
                         : "could not open the text font " + path + ": " + TTF_GetError();
    return false;
  }
  if (text.empty()) return true;
  // A newline also needs the wrapping renderer, because the plain one draws a single line.
  bool wrapped = wrapWidth > 0 || text.find('\n') != std::string::npos;
  // Width 0 makes SDL_ttf break at newlines only. The cap keeps the conversion to an integer in
  // range, and an infinite width also becomes 0.
  auto wrap = static_cast<Uint32>(wrapWidth > 0 && std::isfinite(wrapWidth) ? std::min(wrapWidth, 16384.f) : 0);
  if (wrapped) TTF_SetFontWrappedAlign(f, wrapAlign(st.align));
  int fx = std::clamp(st.effectSize, 1, 32);
  TTF_SetFontOutline(f, 0);
  Surface fill(render(f, text, wrapped, wrap));
  if (!fill.s) {
    // Blanks may yield no surface; that counts as success with a 0 x 0 raster.
    if (text.find_first_not_of(" \n") == std::string::npos) return true;  // only blanks
    error = std::string("could not draw text: ") + TTF_GetError();
    return false;
  }
  if (st.effect == TextEffect::Outline) {
    TTF_SetFontOutline(f, fx);
    Surface edge(render(f, text, wrapped, wrap));
    TTF_SetFontOutline(f, 0);
    // The outlined glyphs grow by fx on each side, so the letters are stamped fx in from the
    // corner to sit in the middle. A 40 x 20 fill with fx 2 needs 44 x 24. If the outline pass
    // fails, the letters are still drawn with that margin.
    out.width = std::max(fill.s->w + 2 * fx, edge.s ? edge.s->w : 0);
    out.height = std::max(fill.s->h + 2 * fx, edge.s ? edge.s->h : 0);
    out.rg.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 2, 0);
    stamp(fill.s, out, 0, fx, fx);
    if (edge.s) stamp(edge.s, out, 1, 0, 0);
  } else if (st.effect == TextEffect::Shadow) {
    // The shadow falls right and down only: a 40 x 20 fill with fx 3 gives 43 x 23, with the
    // second stamp at (3, 3).
    out.width = fill.s->w + fx;
    out.height = fill.s->h + fx;
    out.rg.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 2, 0);
    stamp(fill.s, out, 0, 0, 0);
    stamp(fill.s, out, 1, fx, fx);
  } else {
    out.width = fill.s->w;
    out.height = fill.s->h;
    out.rg.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 2, 0);
    stamp(fill.s, out, 0, 0, 0);
  }
  return true;
}

Vec2 TextRasterizer::measure(const std::string& text, const TextStyle& st, float wrapWidth) {
  bool wrapped = wrapWidth > 0 || text.find('\n') != std::string::npos;
  int px = pixelSize(st.size);
  TTF_Font* f = ok() ? font(px, st.bold) : nullptr;
  if (!f || !validUtf8(text)) return {0, 0};
  // An empty text has no width but still takes the height of one line.
  if (text.empty()) return {0, static_cast<float>(TTF_FontLineSkip(f))};
  if (!wrapped) {
    int w = 0, h = 0;
    TTF_SetFontOutline(f, 0);
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {0, 0};
    int fx = std::clamp(st.effectSize, 1, 32);
    // These margins must match those in rasterize(), or the measured size and the drawn one drift
    // apart.
    if (st.effect == TextEffect::Outline) { w += 2 * fx; h += 2 * fx; }
    if (st.effect == TextEffect::Shadow) { w += fx; h += fx; }
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  TextRaster r;
  std::string err;
  if (!rasterize(text, st, wrapWidth, r, err)) return {0, 0};
  return {static_cast<float>(r.width), static_cast<float>(r.height)};
}

}  // namespace kt::gfx

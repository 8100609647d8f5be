#include "platform/desktop/text_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kt::desktop {

namespace {
constexpr float kStep = 0.92f;
constexpr float kSlack = 0.5f;  // pixels of rounding
constexpr std::size_t kMostKept = 1024;

bool fits(Vec2 extent, Vec2 box) { return extent.x <= box.x + kSlack && extent.y <= box.y + kSlack; }

// The widest single word: wrapping never breaks one without cutting it in two.
float widestWord(const TextMeasure& measure, const std::string& text, const gfx::TextStyle& style) {
  float widest = 0;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find_first_of(" \n", from);
    if (to == std::string::npos) to = text.size();
    if (to > from) widest = std::max(widest, measure(text.substr(from, to - from), style, 0).x);
    from = to + 1;
  }
  return widest;
}

// The lines as drawn: on one line (or as its own newlines break it) when that fits across,
// else wrapped at the box's width, whose lines run (nearly) from side to side. A word wider
// than the box makes the lines that wide, so that the text is drawn smaller instead.
Vec2 lines(const TextMeasure& measure, const std::string& text, const gfx::TextStyle& style, float width) {
  Vec2 one = measure(text, style, 0);
  if (one.x <= width + kSlack) return one;
  if (float word = widestWord(measure, text, style); word > width + kSlack) return {word, one.y};
  Vec2 wrapped = measure(text, style, width);
  // The raster of wrapped lines is the wrap width wide, with the outline on both sides.
  float edge = style.effect == gfx::TextEffect::Outline  ? 2.f * static_cast<float>(style.effectSize)
               : style.effect == gfx::TextEffect::Shadow ? static_cast<float>(style.effectSize)
                                                          : 0.f;
  return {wrapped.x - edge <= width + kSlack ? std::min(wrapped.x, width) : wrapped.x, wrapped.y};
}
}  // namespace

FittedText fitText(const TextMeasure& measure, const std::string& text, gfx::TextStyle style, Vec2 box) {
  const float asked = style.size;
  const float smallest = asked * kSmallestTextShare;
  const float wrap = std::max(1.f, box.x);
  FittedText out{asked, lines(measure, text, style, wrap)};
  while (!fits(out.extent, box) && out.size * kStep >= smallest) {
    // Whole pixel sizes are what the font is made at; step at least one down.
    float next = std::min(std::floor(out.size * kStep), out.size - 1);
    if (next < 1) break;
    style.size = next;
    out = {next, lines(measure, text, style, wrap)};
  }
  return out;
}

Rect drawnRect(const FittedText& fitted, const Rect& box, gfx::TextAlign align) {
  float x = box.x;
  if (align == gfx::TextAlign::Center) x += (box.w - fitted.extent.x) * 0.5f;
  if (align == gfx::TextAlign::Right) x += box.w - fitted.extent.x;
  return {x, box.y + (box.h - fitted.extent.y) * 0.5f, fitted.extent.x, fitted.extent.y};
}

FittedText TextFitter::fit(const std::string& text, const gfx::TextStyle& style, Vec2 box) {
  char head[96];
  std::snprintf(head, sizeof head, "%.2f|%d|%d|%d|%.1f|%.1f|", static_cast<double>(style.size), style.bold ? 1 : 0,
                static_cast<int>(style.effect), style.effectSize, static_cast<double>(box.x),
                static_cast<double>(box.y));
  std::string key = head + text;
  if (auto it = known_.find(key); it != known_.end()) return it->second;
  if (known_.size() >= kMostKept) known_.clear();  // counters and clocks make new texts all the time
  FittedText f = fitText(measure_, text, style, box);
  known_.emplace(std::move(key), f);
  return f;
}

}  // namespace kt::desktop

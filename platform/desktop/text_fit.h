#pragma once
// Texts are drawn wrapped at their box's width and, when their lines are still too tall or too
// wide for it, a little smaller until they fit: a long line never spills out of its card.
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core/components.h"
#include "platform/render/frame.h"

namespace kt::desktop {

// Pixel size of a text drawn in `style`, wrapped at `wrapWidth` (0: only at newlines).
using TextMeasure = std::function<Vec2(const std::string& text, const gfx::TextStyle& style, float wrapWidth)>;

struct FittedText {
  float size = 0;  // the font's pixel size it is drawn at
  Vec2 extent{};   // the drawn lines, in pixels
};

// Shrinks no further than this share of the asked size: a text that needs more has a box too
// small for it, and the layout checks say so.
inline constexpr float kSmallestTextShare = 0.45f;

// The largest size, from the style's own down, at which the text wrapped at box.x fits `box`.
FittedText fitText(const TextMeasure& measure, const std::string& text, gfx::TextStyle style, Vec2 box);

// Where the fitted lines are drawn in `box`: aligned across as the style says, centred down.
Rect drawnRect(const FittedText& fitted, const Rect& box, gfx::TextAlign align);

// fitText with the answers kept, since most texts stay the same from frame to frame.
class TextFitter {
 public:
  explicit TextFitter(TextMeasure measure) : measure_(std::move(measure)) {}
  FittedText fit(const std::string& text, const gfx::TextStyle& style, Vec2 box);

 private:
  TextMeasure measure_;
  std::unordered_map<std::string, FittedText> known_;
};

}  // namespace kt::desktop

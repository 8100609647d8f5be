#pragma once
// A letter as data: its figures, each an ordered list of strokes, drawn in font units
// (1000 to the em, y up from the baseline, x from the pen position), so the strokes lie
// over the letter as the game's font draws it.
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace kt::letters {

enum class StrokeKind { Line, Curve, Dot };

struct StrokeData {
  StrokeKind kind = StrokeKind::Line;
  std::vector<Vec2> points;  // the centre line in writing order (a dot: its centre)
  Vec2 centre{};             // curves: the point the fill turns around
};

struct FigureData {
  std::string name;  // after the letter and "-": "Stem", "Dot"
  std::vector<StrokeData> strokes;
};

struct LetterData {
  char letter = '?';
  std::vector<FigureData> figures;  // one for most letters; several make a compound letter
};

// Compact pieces for the letter tables.
StrokeData line(float x0, float y0, float x1, float y1);
// An elliptic arc from `from` to `to` degrees (counter-clockwise from +x; `to` < `from` turns
// clockwise), filled around its own centre.
StrokeData arc(float cx, float cy, float rx, float ry, float from, float to);
StrokeData dot(float x, float y);

// A curve built piece by piece, filled around `centre`, which every piece must turn around
// one way.
class CurveBuilder {
 public:
  CurveBuilder(float cx, float cy, float x, float y);
  CurveBuilder& to(float x, float y);
  CurveBuilder& arc(float cx, float cy, float rx, float ry, float from, float to);
  operator StrokeData() const { return s_; }

 private:
  StrokeData s_;
};
inline CurveBuilder curve(float cx, float cy, float x, float y) { return {cx, cy, x, y}; }

const std::vector<LetterData>& capitalLetters();
const std::vector<LetterData>& smallLetters();

}  // namespace kt::letters

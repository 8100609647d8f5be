#pragma once
// A letter table worked out for building: each stroke's place, rectangle, fill settings,
// completion share and pictures, in canvas units around the letter's centre.
#include <memory>
#include <string>
#include <vector>

#include "letters/letter_data.h"
#include "letters/letter_templates.h"
#include "letters/path.h"
#include "platform/core/resources.h"
#include "platform/core/ui.h"

namespace kt::letters {

// Sizes both the plan and the built letter use, in canvas units.
struct LetterSizes {
  static constexpr float kBadge = 0.7f * LetterLayout::kThickness;
  static constexpr float kArrow = 0.55f * LetterLayout::kThickness;
  static constexpr float kDot = 1.15f * LetterLayout::kThickness;
};

// One stroke worked out in canvas units around its own object.
struct StrokePlan {
  StrokeKind kind = StrokeKind::Line;
  Vec2 position;            // of the stroke object, letter-local
  Vec2 rectSize;            // the stroke object's rectangle (its length for linear strokes)
  Vec2 fillSize;            // the fill image's rectangle, centred on the stroke object
  std::vector<Vec2> guide;  // centre line, stroke-local
  kt::FillMethod imageFill = kt::FillMethod::Radial360;
  int origin = 0;
  bool clockwise = true;
  FillMethod method = FillMethod::Linear;
  ShapeType type = ShapeType::Horizontal;
  float offset = 0, completeOffset = 0.8f;
  float startAngle = 0;  // radial: the fill's angle at the start, degrees from its origin
  bool flip = false, quarterRestriction = false;
  std::shared_ptr<const Picture> picture, arrow;
  Vec2 arrowAt;
};

struct FigurePlan {
  std::string name;
  std::vector<StrokePlan> strokes;
};

struct LetterPlan {
  Vec2 size;
  std::vector<FigurePlan> figures;
  std::shared_ptr<const Picture> badge;
  std::vector<std::string> problems;  // strokes left out, said once the letter is built
};

LetterPlan planLetter(const LetterData& table);
// The centre of the letter's strokes, in font units.
Vec2 fontCentre(const LetterData& table);

}  // namespace kt::letters

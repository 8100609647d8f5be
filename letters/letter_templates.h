#pragma once
// The 52 letter templates the tracing screen spawns, built from the letter tables, and the
// backdrop that cheers when a letter is finished.
#include <vector>

#include "letters/letter_data.h"
#include "platform/core/template.h"

namespace kt::letters {

// How a letter sits on its canvas: font units to canvas units, the stroke width and the
// start point's reach, in canvas units.
struct LetterLayout {
  static constexpr float kScale = 0.6f;          // canvas units per font unit (cap height 428)
  static constexpr float kThickness = 110 * kScale;
  static constexpr float kStartRadius = 0.95f * kThickness;
  static constexpr float kForgiveness = 0.8f;    // share of a stroke that completes it
};

// A letter's template: "A-Shape" and so on; its spawned copy is laid out around its own centre.
TemplateRef letterTemplate(const LetterData& table);
// 26 templates, A to Z, or a to z.
std::vector<TemplateRef> capitalLetterTemplates();
std::vector<TemplateRef> smallLetterTemplates();
// Where a letter's font origin (pen position on the baseline) lies in its template's canvas units.
Vec2 letterOrigin(const LetterData& table);

TemplateRef backdropTemplate();

}  // namespace kt::letters

/*
 * Animates the figure on each update: sway and blink from the rest clock, then the gaze from the
 * first active target, then the mouth from the bubbles' typing. `phase` shifts the timing, so
 * figures with different values move out of step. Handles are resolved at each use, and a part
 * that is gone is skipped.
 */
#include "shell/child_figure.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "shell/typewriter.h"

namespace kt {

namespace {
Vec2 centreOf(const GameObject& o) {
  if (auto* rt = o.get<RectTransform>()) return rt->canvasRect().center();
  return {};
}

// A bubble is typing while its text is shorter than the story. The first child with both
// components decides.
bool stillTyping(const GameObject& bubble) {
  if (!bubble.activeInHierarchy()) return false;
  for (GameObject* c : bubble.children())
    if (auto* tw = c->get<UITextMeshTypeWriter>())
      if (auto* t = c->get<Text>()) return t->text.size() < tw->story.size();
  return false;
}
}  // namespace

void ChildFigure::start() {
  // The sway is added to this resting place, so it does not build up.
  if (auto* rt = get<RectTransform>()) base_ = rt->anchoredPosition;
}

GameObject* ChildFigure::lookedAt() const {
  for (const auto& h : lookAt)
    if (GameObject* o = h.get(); o && o->activeInHierarchy()) return o;
  return nullptr;
}

void ChildFigure::update() {
  // Swaying and blinking rest with the screen; a talking mouth keeps to the speech.
  float t = static_cast<float>(engine().restClock().time()) + phase;
  if (auto* rt = get<RectTransform>()) rt->anchoredPosition.x = base_.x + 4 * std::sin(t * 1.1f);

  // With blinkEvery at 3.4, t = 6.9 leaves 0.1, under 0.14, so the eyes are shut.
  bool blink = std::fmod(t, blinkEvery) < kBlinkSeconds;
  if (blink != blinking) {
    blinking = blink;
    for (auto& e : eyes)
      if (GameObject* o = e.get()) o->transform().localScale = {1, blink ? 0.12f : 1.f, 1};
  }

  Vec2 gaze{};
  if (GameObject* target = lookedAt())
    if (GameObject* eye = eyes[0].get()) {
      Vec2 d = centreOf(*target) - centreOf(*eye);
      float len = std::sqrt(d.x * d.x + d.y * d.y);
      // An offset of (30, 40) has length 50 and gives (3.6, 4.8). Very close targets leave the
      // pupils centred, which also avoids dividing by zero.
      if (len > 1) gaze = {d.x / len * kMaxGaze, d.y / len * kMaxGaze};
    }
  for (auto& p : pupils)
    if (GameObject* o = p.get())
      if (auto* rt = o->get<RectTransform>()) rt->anchoredPosition = gaze;

  talking = false;
  for (const auto& b : says)
    if (GameObject* o = b.get()) talking = talking || stillTyping(*o);
  if (GameObject* m = mouth.get()) {
    float open = talking ? 1 + 0.9f * std::fabs(std::sin((static_cast<float>(engine().time().time) + phase) * 14)) : 1;
    m->transform().localScale = {1, open, 1};
  }
}

void ChildFigure::describe(Fields& f) {
  f.field("lookAt", &ChildFigure::lookAt)
      .field("says", &ChildFigure::says)
      .field("talking", &ChildFigure::talking)
      .field("blinking", &ChildFigure::blinking);
}

}  // namespace kt

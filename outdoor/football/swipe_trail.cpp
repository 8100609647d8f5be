/*
 * Samples the held pointer once per update and shows the samples on a fixed pool of dots.
 * buildSwipeTrail creates the pool hidden; update then pairs dot i with the i-th newest sample and
 * hides dots that have none.
 */
#include "outdoor/football/swipe_trail.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ui.h"
#include "shell/ui_kit.h"

namespace kt {

namespace {
constexpr float kCanvasHeight = 720;
}

void SwipeTrail::update() {
  Engine& e = engine();
  const Input& in = e.input();
  float dt = e.time().unscaledDeltaTime;
  if (in.pointerHeld()) {
    // On a screen 1440 high, k is 720 / 1440 = 0.5; the floor of 1 prevents division by zero.
    float k = kCanvasHeight / std::max(e.screenSize().y, 1.f);
    // Without this, a new swipe would join onto the last one while it still fades.
    if (in.pointerPressedThisFrame()) trail_.clear();
    trail_.insert(trail_.begin(), in.pointerPosition() * k);
    // One sample per frame: 12 dots at 60 frames a second span about 0.2 s.
    if (trail_.size() > dots.size()) trail_.resize(dots.size());
    sinceLift_ = 0;
  } else if (!trail_.empty()) {
    sinceLift_ += dt;
    if (sinceLift_ > fadeSeconds) trail_.clear();
  }
  float fade = in.pointerHeld() ? 1.f : std::max(0.f, 1 - sinceLift_ / fadeSeconds);
  for (std::size_t i = 0; i < dots.size(); ++i) {
    GameObject* d = dots[i].get();
    if (!d) continue;
    bool on = i < trail_.size();
    if (d->activeSelf() != on) d->setActive(on);
    if (!on) continue;
    // Stays below 1: the last of 12 dots has t = 11/12, so size 46 shrinks to 20.7.
    float t = static_cast<float>(i) / static_cast<float>(dots.size());
    float size = dotSize * (1 - 0.6f * t);
    ui::place(*d, ui::Anchor::TopLeft, trail_[i] - Vec2{size, size} * 0.5f, {size, size});
    if (auto* img = d->get<Image>()) {
      img->cornerRadius = size * 0.5f;
      img->color.a = 0.8f * (1 - t) * fade;
    }
  }
}

void SwipeTrail::describe(Fields& f) {
  f.field("dots", &SwipeTrail::dots).field("dotSize", &SwipeTrail::dotSize);
}

SwipeTrail& buildSwipeTrail(Scene& s, GameObject& canvas, int count) {
  GameObject& layer = ui::group(s, canvas, {.name = "SwipeTrail"});
  auto& trail = layer.add<SwipeTrail>();
  for (int i = 0; i < count; ++i) {
    GameObject& dot = ui::panel(s, layer, {.name = "Dot" + std::to_string(i), .anchor = ui::Anchor::TopLeft,
                                           .size = {trail.dotSize, trail.dotSize}, .color = ui::palette::kWhite,
                                           .radius = trail.dotSize * 0.5f, .touch = false});
    dot.setActive(false);
    trail.dots.emplace_back(&dot);
  }
  return trail;
}

}  // namespace kt

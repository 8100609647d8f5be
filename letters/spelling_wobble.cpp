/*
 * Computes an object's scale afresh on each update from the running effect and the time since it
 * began. Pop and shake take precedence over breathing, and a new effect replaces the current one.
 */
#include "letters/spelling_wobble.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace kt {

namespace {
constexpr double kPopSeconds = 0.35;
constexpr double kShakeSeconds = 0.5;
constexpr float kPopGrow = 0.3f;
constexpr float kShakeSqueeze = 0.18f;
constexpr float kBreath = 0.05f;
}  // namespace

void TileWobble::play(Kind k) {
  kind_ = k;
  startedAt_ = engine().time().time;
}

void TileWobble::update() {
  double t = engine().time().time - startedAt_;
  float sx = restScale, sy = restScale;
  if (kind_ == Kind::Pop && t < kPopSeconds) {
    float f = static_cast<float>(t / kPopSeconds);
    // Half a sine wave: from rest to 1.3 times at the midpoint and back.
    sx = sy = restScale * (1 + kPopGrow * std::sin(f * kPi));
  } else if (kind_ == Kind::Shake && t < kShakeSeconds) {
    float f = static_cast<float>(t / kShakeSeconds);
    // Three swings that fade to nothing; width and height change in opposite directions.
    float w = kShakeSqueeze * (1 - f) * std::sin(f * 6 * kPi);
    sx = restScale * (1 + w);
    sy = restScale * (1 - w);
  } else {
    kind_ = Kind::None;
    if (breathing) sx = sy = restScale * (1 + kBreath * std::sin(static_cast<float>(engine().restClock().time()) * 3.f));
  }
  // Overwrites scale set elsewhere, so lasting changes belong in restScale.
  transform().localScale = {sx, sy, 1};
}

void TileWobble::describe(Fields& f) { f.field("restScale", restScale).field("breathing", breathing); }

}  // namespace kt

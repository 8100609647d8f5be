/*
 * Builds the step lists of common animations: each function fills one or more TweenStep values and
 * returns them under the given name. The relative steps of a pulse or a shake have offsets that
 * add up to zero.
 */
#include "platform/world/tween_presets.h"

#include <algorithm>

namespace kt::tweens {

motion::PreparedTween appear(std::string name, Vec3 fullScale, float duration) {
  motion::TweenStep s;
  s.kind = motion::StepKind::Scale;
  // An explicit start, so the growth begins at zero whatever scale the object has.
  s.from = Vec3{};
  s.to = fullScale;
  s.duration = duration;
  s.ease = motion::Ease::OutBack;
  return {std::move(name), {s}, 1};
}

motion::PreparedTween pulse(std::string name, float amount, float duration) {
  motion::TweenStep up;
  up.kind = motion::StepKind::Scale;
  up.relative = true;
  up.to = {amount, amount, amount};
  up.duration = duration * 0.5f;
  // Copies the first half and negates it: an amount of 0.2 gives +0.2, then -0.2.
  motion::TweenStep down = up;
  down.to = {-amount, -amount, -amount};
  down.ease = motion::Ease::InQuad;
  return {std::move(name), {up, down}, 1};
}

motion::PreparedTween moveBy(std::string name, Vec3 offset, float duration) {
  motion::TweenStep s;
  s.kind = motion::StepKind::Move;
  s.relative = true;
  s.to = offset;
  s.duration = duration;
  return {std::move(name), {s}, 1};
}

motion::PreparedTween shake(std::string name, float amplitude, float duration, int swings) {
  // At least one swing, which also keeps the divisor below above zero.
  swings = std::max(swings, 1);
  float each = duration / static_cast<float>(swings * 2 + 2);
  motion::PreparedTween p{std::move(name), {}, 1};
  auto step = [&](float dx) {
    motion::TweenStep s;
    s.kind = motion::StepKind::Move;
    s.relative = true;
    s.to = {dx, 0, 0};
    s.duration = each;
    s.ease = motion::Ease::InOutQuad;
    p.steps.push_back(s);
  };
  // With amplitude 0.1 and 4 swings the offsets are 0.1, -0.2, 0.2, -0.2, 0.2, -0.1, so x goes
  // 0.1, -0.1, 0.1, -0.1, 0.1, 0. The last sign depends on which side the swings end.
  step(amplitude);
  for (int i = 0; i < swings; ++i) step(i % 2 == 0 ? -2 * amplitude : 2 * amplitude);
  step(swings % 2 == 0 ? -amplitude : amplitude);
  return p;
}

motion::PreparedTween fade(std::string name, float to, float duration) {
  motion::TweenStep s;
  s.kind = motion::StepKind::Fade;
  // The target alpha travels in x.
  s.to = {to, 0, 0};
  s.duration = duration;
  s.ease = motion::Ease::Linear;
  return {std::move(name), {s}, 1};
}

}  // namespace kt::tweens

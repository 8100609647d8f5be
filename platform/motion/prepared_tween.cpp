/*
 * Checks and organises step lists before they are played; nothing here moves an object.
 * checkPrepared() reports the first problem it meets as text, and uses groupSteps() to learn how
 * long one repeat lasts.
 */
#include "platform/motion/prepared_tween.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/motion_math.h"

namespace kt::motion {
namespace {

const char* kindName(StepKind k) {
  switch (k) {
    case StepKind::Move: return "move";
    case StepKind::Scale: return "scale";
    case StepKind::Rotate: return "rotate";
    case StepKind::Fade: return "fade";
  }
  return "?";
}

// Both accessors are required, even when the step gives its own start value.
bool targetCan(const TweenTarget& t, StepKind k) {
  switch (k) {
    case StepKind::Move: return t.getPosition && t.setPosition;
    case StepKind::Scale: return t.getScale && t.setScale;
    case StepKind::Rotate: return t.getRotation && t.setRotation;
    case StepKind::Fade: return t.getAlpha && t.setAlpha;
  }
  return false;
}

}  // namespace

std::string checkPrepared(const PreparedTween& p, const TweenTarget& target) {
  std::string where = "prepared tween '" + p.name + "'";
  if (p.steps.empty()) return where + " has no steps";
  if (p.loops == 0 || p.loops < -1) return where + ": loops must be >= 1 or -1 (forever)";
  float total = 0;
  for (std::size_t i = 0; i < p.steps.size(); ++i) {
    const TweenStep& s = p.steps[i];
    std::string step = where + " step " + std::to_string(i) + " (" + kindName(s.kind) + ")";
    if (!std::isfinite(s.duration) || s.duration < 0.f) return step + ": duration must be a finite number >= 0";
    if (!std::isfinite(s.delay) || s.delay < 0.f) return step + ": delay must be a finite number >= 0";
    if (!finite(s.to) || (s.from && !finite(*s.from))) return step + ": values must be finite";
    if (!targetCan(target, s.kind)) return step + ": the object has no " + kindName(s.kind) + " to animate";
  }
  for (const StepGroup& g : groupSteps(p.steps)) total += g.duration;
  // Endless repeats that take no time would never use any up, so they are refused.
  if (p.loops == -1 && total <= 0.f) return where + " loops forever with no duration";
  return {};
}

// The first match wins when names repeat. The pointer refers into the list's own storage, so it is
// valid only as long as that is.
const PreparedTween* findPrepared(std::span<const PreparedTween> list, std::string_view name) {
  for (const PreparedTween& p : list)
    if (p.name == name) return &p;
  return nullptr;
}

std::vector<StepGroup> groupSteps(const std::vector<TweenStep>& steps) {
  std::vector<StepGroup> groups;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (groups.empty() || !steps[i].withPrevious) groups.push_back({i, i, 0.f});
    StepGroup& g = groups.back();
    g.end = i + 1;
    float len = steps[i].delay + steps[i].duration;
    if (std::isfinite(len)) g.duration = std::max(g.duration, len);
  }
  return groups;
}

}  // namespace kt::motion

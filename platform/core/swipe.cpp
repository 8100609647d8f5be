/*
 * Turns the per-frame pointer list into finished swipes: one call stores a press, and a later call
 * that finds that pointer released judges it.
 */
#include "platform/core/swipe.h"

namespace kt {

std::optional<Swipe> SwipeTracker::update(const Input& input, const GameTime& time) {
  if (id_ >= 0) {
    const Pointer* p = input.pointer(id_);
    if (!p) {  // gone without a release we saw (a scene change): nothing to judge
      id_ = -1;
      return std::nullopt;
    }
    if (p->phase != PointerPhase::Released) return std::nullopt;
    id_ = -1;
    float duration = static_cast<float>(time.time - startTime_);
    if (startedStopped_ || time.timeScale <= 0) {
      refusal_ = SwipeRefusal::TimeStopped;
      return std::nullopt;
    }
    // Checked after the stopped-clock case, so a paused swipe reports TimeStopped; passing only a
    // positive duration keeps the division in Swipe::speed() valid.
    if (!(duration > 0)) {
      refusal_ = SwipeRefusal::ZeroDuration;
      return std::nullopt;
    }
    refusal_ = SwipeRefusal::None;
    return Swipe{p->id, start_, p->position, duration};
  }
  for (const Pointer& p : input.pointers()) {
    if (p.phase != PointerPhase::Pressed) continue;
    id_ = p.id;
    start_ = p.position;
    startTime_ = time.time;
    startedStopped_ = time.timeScale <= 0;
    break;
  }
  return std::nullopt;
}

}  // namespace kt

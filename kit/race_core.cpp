/*
 * Steps a race through its phases: update() drives the clock and the time limit, finish() settles
 * the places, and whichever decides first shuts out the other.
 */
#include "kit/race_core.h"

#include <cmath>

namespace kt::kit {

void standings(std::span<const float> progress, std::span<int> places) {
  for (std::size_t i = 0; i < progress.size() && i < places.size(); ++i) {
    int ahead = 0;
    // Progress 5, 3, 5, 1 gives places 1, 3, 1, 4.
    for (float other : progress) ahead += other > progress[i] ? 1 : 0;
    places[i] = 1 + ahead;
  }
}

std::optional<RacePhase> RaceCore::update(float dt) {
  // Written as a negation so that NaN is refused too.
  if (!(dt > 0) || !std::isfinite(dt)) return std::nullopt;
  switch (phase_) {
    case RacePhase::Countdown:
      countdownLeft_ -= dt;
      if (countdownLeft_ > 0) return std::nullopt;
      // The time past zero already counts on the race clock.
      clock_ = -countdownLeft_;
      countdownLeft_ = 0;
      phase_ = RacePhase::Racing;
      return RacePhase::Racing;
    case RacePhase::Racing:
      clock_ += dt;
      if (rules_.timeLimit > 0 && clock_ >= rules_.timeLimit) {
        // Held to the limit, so a long last step does not show; result_ stays empty on this path.
        clock_ = rules_.timeLimit;
        timeUp_ = true;
        decided_ = true;
        phase_ = RacePhase::Finished;
        return RacePhase::Finished;
      }
      return std::nullopt;
    case RacePhase::Finished: return std::nullopt;
  }
  return std::nullopt;
}

bool RaceCore::finish(int finisher, std::span<const float> progress) {
  if (decided_ || phase_ != RacePhase::Racing) return false;
  decided_ = true;
  finisher_ = finisher;
  // Sized first, since standings() fills only the places it is given.
  result_.assign(progress.size(), 0);
  standings(progress, result_);
  phase_ = RacePhase::Finished;
  return true;
}

}  // namespace kt::kit

#include "platform/desktop/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace kt::desktop {

namespace {
FramePacer::Clock::duration period(double hz) {
  return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}
// Swaps that wait for the display come at its period; clearly faster means they do not wait.
constexpr double kNoWaitShare = 0.7;
}  // namespace

FramePacer::FramePacer(bool vsync, int refreshHz)
    : sleeping_(!vsync),
      vsyncPeriod_(period(refreshHz > 0 ? refreshHz : kSleepHz)),
      sleepPeriod_(period(kSleepHz)),
      idlePeriod_(period(kIdleHz)),
      restPeriod_(period(kRestHz)),
      idleVsyncSkips_(std::max(0, static_cast<int>(std::lround((refreshHz > 0 ? refreshHz : kSleepHz) / kIdleHz)) - 1)) {}

void FramePacer::wake(Clock::time_point now) {
  woken_ = now;
  idle_ = false;
}

FramePacer::Clock::time_point FramePacer::next(Clock::time_point now, bool swapped, bool resting) {
  if (!started_) {
    started_ = true;
    last_ = deadline_ = woken_ = now;
  }
  idle_ = now - woken_ >= kIdleAfter;
  if (!sleeping_ && swapped) {
    // Only the time between two shown frames says whether swaps wait.
    if (lastSwapped_) intervals_[count_++ % kWindow] = now - last_;
    last_ = now;
    lastSwapped_ = true;
    if (count_ >= kWindow) {
      std::array<Clock::duration, kWindow> sorted = intervals_;
      std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
      sleeping_ = sorted[kWindow / 2] < vsyncPeriod_ * kNoWaitShare;
    }
    if (!sleeping_) {
      // Idle under vsync: sleep past the next display periods, so the swap waits for a later one.
      deadline_ = idle_ ? now + vsyncPeriod_ * idleVsyncSkips_ : now;
      return deadline_;
    }
  }
  if (!swapped) lastSwapped_ = false;
  // A frame that ran late starts the count again rather than hurrying to catch up.
  deadline_ += idle_ && resting && !swapped ? restPeriod_ : idle_ ? idlePeriod_ : sleepPeriod_;
  if (deadline_ < now) deadline_ = now;
  return deadline_;
}

}  // namespace kt::desktop

#pragma once
// Paces the frame loop so an idle screen does not burn the CPU. Vertical sync paces it where
// the swaps really wait for the display; where they do not (no swap interval, Xvfb, a hidden
// window) the loop sleeps to a deadline every 1/60 s. Swaps that do not wait are found by
// measuring: the median of the last frame intervals well below the display's period.
// A screen left alone (no input, no scene load for a few seconds) runs at 30 frames a second:
// its idle life still moves smoothly, for half the drawing; any input brings 60 back at once.
// A screen at rest (its idle life stopped, nothing to draw) only looks 10 times a second
// whether anything has come along.
#include <array>
#include <chrono>
#include <cstddef>

namespace kt::desktop {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kSleepHz = 60;
  static constexpr double kIdleHz = 30;
  static constexpr double kRestHz = 10;
  static constexpr std::chrono::seconds kIdleAfter{5};

  // `vsync`: the swap interval of 1 was accepted; `refreshHz`: the display's (0 unknown).
  FramePacer(bool vsync, int refreshHz);
  // After a frame ended at `now` (`swapped`: its picture was shown; not: nothing changed,
  // so no swap waited; `resting`: the screen is at rest): when the next one may begin (`now`
  // under working vsync).
  Clock::time_point next(Clock::time_point now, bool swapped = true, bool resting = false);
  // Something happened at `now` (input, a scene load): full frame rate from the next frame.
  void wake(Clock::time_point now);
  // True while frames run at the idle rate.
  bool idle() const { return idle_; }
  // True once the loop paces itself by sleeping.
  bool sleeping() const { return sleeping_; }

 private:
  static constexpr std::size_t kWindow = 30;  // frame intervals looked at
  bool sleeping_;
  Clock::duration vsyncPeriod_, sleepPeriod_, idlePeriod_, restPeriod_;
  int idleVsyncSkips_;  // display periods slept through under vsync when idle
  Clock::time_point last_{}, deadline_{}, woken_{};
  bool idle_ = false;
  bool started_ = false, lastSwapped_ = false;
  std::array<Clock::duration, kWindow> intervals_{};
  std::size_t count_ = 0;
};

}  // namespace kt::desktop

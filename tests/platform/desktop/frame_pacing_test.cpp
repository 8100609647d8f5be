// Frame pacing without a clock of its own: the pacer is fed the times frames ended.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/desktop/frame_pacer.h"

namespace kt::desktop {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr auto kSixtieth = microseconds(16667);

// Runs `frames` frames that each take `work` before their swap returns; the loop waits as
// the pacer says. Returns the time at the end.
Clock::time_point run(FramePacer& p, Clock::time_point t, int frames, Clock::duration work, bool swapped = true) {
  for (int i = 0; i < frames; ++i) {
    t += work;
    Clock::time_point until = p.next(t, swapped);
    EXPECT_GE(until, t);
    t = until;
  }
  return t;
}

TEST(FramePacer, VsyncThatWaitsIsLeftToPace) {
  FramePacer p(true, 60);
  Clock::time_point t0{};
  Clock::time_point end = run(p, t0, 200, kSixtieth);  // every swap waited for the display
  EXPECT_FALSE(p.sleeping());
  EXPECT_EQ(end - t0, 200 * kSixtieth);
  FramePacer slow(true, 60);
  run(slow, t0, 200, milliseconds(40));  // a slow machine: frames longer than the period
  EXPECT_FALSE(slow.sleeping());
}

TEST(FramePacer, SwapsThatDoNotWaitOrNoVsyncSleepToSixtyFramesASecond) {
  struct Case { const char* what; bool vsync; int hz; };
  for (Case c : {Case{"vsync accepted but swaps return at once (Xvfb)", true, 60},
                 Case{"a 144 Hz display whose swaps do not wait", true, 144}, Case{"no vsync", false, 0}}) {
    SCOPED_TRACE(c.what);
    FramePacer p(c.vsync, c.hz);
    Clock::time_point t = run(p, {}, 40, microseconds(500));
    EXPECT_TRUE(p.sleeping());
    // From now on: 60 frames a second, whatever each costs below a frame.
    Clock::time_point start = t;
    t = run(p, t, 120, microseconds(500));
    EXPECT_NEAR(std::chrono::duration<double>(t - start).count(), 2.0, 0.02);
  }
}

TEST(FramePacer, ALateFrameDoesNotMakeTheNextOnesHurry) {
  FramePacer p(false, 0);
  Clock::time_point t = run(p, {}, 10, microseconds(100));
  t += milliseconds(500);  // a hitch
  Clock::time_point after = p.next(t);
  EXPECT_EQ(after, t) << "late: no wait";
  EXPECT_GE(p.next(after) - after, kSixtieth - microseconds(1)) << "then the full period again";
}

TEST(FramePacer, FramesThatShowNothingNewSleepEvenUnderVsync) {
  FramePacer p(true, 60);
  Clock::time_point t = run(p, {}, 40, kSixtieth);
  Clock::time_point start = t;
  t = run(p, t, 60, microseconds(200), false);  // no swap: nothing waited for the display
  EXPECT_NEAR(std::chrono::duration<double>(t - start).count(), 1.0, 0.02);
  run(p, t, 60, kSixtieth);  // drawing again: the sleeps did not look like waiting swaps
  EXPECT_FALSE(p.sleeping());
}

// Frames against a display at `hz` whose swaps wait: each frame draws for `draw` from when
// the pacer let it start, then its swap returns at the next display period. Returns the
// number of frames shown before `until`.
int runAgainstDisplay(FramePacer& p, Clock::time_point& t, Clock::time_point until, Clock::duration draw, int hz) {
  const Clock::duration period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
  int frames = 0;
  while (t < until) {
    Clock::time_point drawn = t + draw;
    t = Clock::time_point{} + period * ((drawn - Clock::time_point{}) / period + 1);
    ++frames;
    t = p.next(t);
  }
  return frames;
}

TEST(FramePacer, AScreenLeftAloneRunsAtThirtyUntilSomethingHappens) {
  struct Case { const char* what; bool vsync; int hz; bool display; };  // display: swaps wait for it
  for (Case c : {Case{"no vsync", false, 0, false}, Case{"swaps that do not wait (Xvfb)", true, 60, false},
                 Case{"a 60 Hz display", true, 60, true}, Case{"a 120 Hz display", true, 120, true}}) {
    SCOPED_TRACE(c.what);
    FramePacer p(c.vsync, c.hz);
    const bool display = c.display;
    Clock::time_point t{};
    auto second = [&] {  // frames shown in the next second
      Clock::time_point start = t;
      if (display) return runAgainstDisplay(p, t, start + std::chrono::seconds(1), microseconds(2000), c.hz);
      int n = 0;
      for (; t < start + std::chrono::seconds(1); ++n) t = p.next(t + microseconds(500));
      return n;
    };
    const int full = display ? c.hz : 60;
    second();  // the pacer finds out whether swaps wait
    p.wake(t);  // a tap a second in
    for (int s = 0; s < 4; ++s) EXPECT_NEAR(second(), full, 1) << "within the idle delay";
    EXPECT_FALSE(p.idle());
    second();  // the idle delay runs out in here
    EXPECT_TRUE(p.idle());
    EXPECT_NEAR(second(), 30, 1) << "left alone";
    EXPECT_NEAR(second(), 30, 1);
    p.wake(t);
    Clock::time_point woke = t;
    Clock::time_point first = display ? t : p.next(t + microseconds(500));
    EXPECT_FALSE(p.idle());
    if (!display) {
      EXPECT_LE(first - woke, kSixtieth + microseconds(1)) << "the next frame comes at the full rate";
    }
    t = first;
    EXPECT_NEAR(second(), full, 1) << "woken: full rate again";
  }
}

TEST(FramePacer, AScreenAtRestLooksTenTimesASecondUntilItDrawsOrIsWoken) {
  for (bool vsync : {false, true}) {
    SCOPED_TRACE(vsync ? "vsync" : "no vsync");
    FramePacer p(vsync, 60);
    Clock::time_point t{};
    // Frames in the next second that end `work` after they begin.
    auto second = [&](bool swapped, bool resting) {
      Clock::time_point start = t;
      int n = 0;
      for (; t < start + std::chrono::seconds(1); ++n) t = p.next(t + microseconds(500), swapped, resting);
      return n;
    };
    for (int s = 0; s < 6; ++s) second(false, false);  // past the idle delay
    ASSERT_TRUE(p.idle());
    EXPECT_NEAR(second(false, true), 10, 1) << "at rest, nothing to draw";
    // (Swaps under vsync wait for the display, which this loop does not have.)
    if (!vsync) {
      EXPECT_NEAR(second(true, true), 30, 1) << "at rest, but the screen's own content draws";
    }
    EXPECT_NEAR(second(false, false), 30, 1) << "idle life still moving";
    second(false, true);
    p.wake(t);
    Clock::time_point woke = t;
    EXPECT_LE(p.next(t + microseconds(500), false, true) - woke, kSixtieth + microseconds(1)) << "a touch: full rate at once";
  }
}

}  // namespace
}  // namespace kt::desktop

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

}  // namespace
}  // namespace kt::desktop

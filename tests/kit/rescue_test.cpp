// When a rescue is due: stuck, on its side, below the ground, and the grace after one.
#include <gtest/gtest.h>

#include <vector>

#include "kit/rescue.h"

namespace kt::kit {
namespace {

constexpr Vec3 kUpright{0, 1, 0}, kOnSide{1, 0.2f, 0};

TEST(RescueWatch, TellsWhenARescueIsDue) {
  // Each row: what is measured for a stretch of time, and when (and why) a rescue falls due.
  struct Case {
    const char* what;
    float speed;
    bool trying;
    Vec3 up;
    float y;
    float dueAfter;  // seconds; < 0: never within 6 s
    RescueReason why;
  } cases[] = {
      {"driving along", 8, true, kUpright, 0.6f, -1, RescueReason::None},
      {"held against a wall", 0.5f, true, kUpright, 0.6f, 3, RescueReason::Stuck},
      {"creeping just under 2 m/s", 1.9f, true, kUpright, 0.6f, 3, RescueReason::Stuck},
      {"standing still, no pedal", 0, false, kUpright, 0.6f, -1, RescueReason::None},
      {"on its side", 0, false, kOnSide, 0.6f, 0.5f, RescueReason::OnSide},
      {"on its roof", 0, true, Vec3{0, -1, 0}, 0.6f, 0.5f, RescueReason::OnSide},
      {"below the ground", 3, true, kUpright, -5, 0, RescueReason::Fallen},
  };
  constexpr float dt = 1.f / 60;
  for (const Case& c : cases) {
    RescueWatch w;
    float t = 0;
    RescueReason got = RescueReason::None;
    while (t < 6 && got == RescueReason::None) {
      t += dt;
      got = w.update(c.speed, c.trying, c.up, c.y, dt);
    }
    EXPECT_EQ(got, c.why) << c.what;
    if (c.dueAfter >= 0) {
      EXPECT_NEAR(t, c.dueAfter, 2 * dt) << c.what;
    }
  }
}

TEST(RescueWatch, WaitsOutItsGraceAndStartsCountingAfresh) {
  constexpr float dt = 1.f / 60;
  RescueWatch w;
  for (int i = 0; i < 100; ++i) w.update(0, true, kUpright, 0.6f, dt);  // 1.7 s stuck so far
  w.rescued();
  float t = 0;
  RescueReason got = RescueReason::None;
  while (t < 10 && got == RescueReason::None) {
    t += dt;
    got = w.update(0, true, kUpright, -9, dt);  // even below the ground
  }
  EXPECT_EQ(got, RescueReason::Fallen);
  EXPECT_NEAR(t, w.rules().grace + dt, 2 * dt);
  w.rescued();
  t = 0, got = RescueReason::None;
  while (t < 10 && got == RescueReason::None) {
    t += dt;
    got = w.update(0, true, kUpright, 0.6f, dt);
  }
  EXPECT_EQ(got, RescueReason::Stuck);
  EXPECT_NEAR(t, w.rules().grace + w.rules().slowFor, 3 * dt);
  // Paused (no time passing) nothing is counted.
  RescueWatch paused;
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(paused.update(0, true, kOnSide, -9, 0), RescueReason::None);
}

}  // namespace
}  // namespace kt::kit

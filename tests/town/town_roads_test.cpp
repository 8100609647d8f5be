// The town's roads as a child drives them: holding the pedal from the start, or steering at
// random, the car stays on the roads and is never pinned against a wall for long.
#include <cmath>
#include <random>

#include "kit/course.h"
#include "kit/rescue.h"
#include "tests/town/town_fixture.h"

namespace kt {
namespace {

using test::TownGame;

struct Bot {
  const char* what;
  unsigned seed;  // 0: no steering, only the pedal
  int toGround;
};

class TownBot : public testing::TestWithParam<Bot> {};

TEST_P(TownBot, StaysOnTheRoadsAndIsNeverPinned) {
  const Bot bot = GetParam();
  TownGame g;
  // Exactly one destination preference is set: a toGround of 1 gives a toCentre of 0, and 0 gives
  // 1.
  auto& t = g.open({.toCentre = 1 - bot.toGround, .toGround = bot.toGround});
  g.tap("Canvas/SkipStartButton");
  t.OK();
  kit::Course north({.line = town::kNorthRoad, .closed = false});
  kit::Course south({.line = town::kSouthRoad, .closed = false});
  GameObject* car = g.e->find("TownCar");
  ASSERT_NE(car, nullptr);
  auto* cc = car->get<CarController>();
  auto* rescue = car->get<kit::Rescue>();
  std::mt19937 rng(bot.seed);
  cc->gasHeld = true;
  float pinned = 0, worstPinned = 0, worstOff = 0, nextTurn = 0;
  int rescues = 0;
  bool arrived = false;
  for (int f = 0; f < 60 * 60 && !arrived; ++f) {
    // The countdown starts at 0, so a steering bot picks a direction on the first frame, then
    // holds each choice for 0.3 to 1.5 seconds.
    if (bot.seed != 0 && (nextTurn -= test::kFrame) <= 0) {
      int way = std::uniform_int_distribution<int>(0, 2)(rng);
      cc->leftHeld = way == 0;
      cc->rightHeld = way == 2;
      nextTurn = std::uniform_real_distribution<float>(0.3f, 1.5f)(rng);
    }
    g.e->tick(test::kFrame);
    arrived = cc->arrived || g.e->find("TownCar") != car;
    if (arrived) break;
    Vec3 p = car->transform().position();
    float off = 1e9f;
    for (const kit::Course* c : {&north, &south}) {
      kit::CourseSpot s = c->locate(p);
      // Negative means on the road, and the better of the two roads counts: a lateral of -5 on a
      // half width of 4 gives 1, but -1 from the other road wins.
      off = std::min(off, std::fabs(s.lateral) - s.halfWidth);
    }
    worstOff = std::max(worstOff, off);
    // A rescue restarts the clock, so the limit below bounds one stuck stretch and not their sum.
    if (rescue->rescues != rescues) rescues = rescue->rescues, pinned = 0;
    pinned = std::fabs(cc->currentSpeed()) < 2 ? pinned + test::kFrame : 0;
    worstPinned = std::max(worstPinned, pinned);
  }
  EXPECT_LT(worstOff, 1.6f) << bot.what << ": off the road, into the walls";
  EXPECT_LE(worstPinned, 3.1f) << bot.what;
  // Random steering need not arrive within the 3600 frames and may be rescued.
  if (bot.seed == 0) {
    EXPECT_TRUE(arrived) << "holding the pedal reaches a destination mark";
    EXPECT_EQ(rescues, 0);
  }
}

// The row index names the tests because the descriptions contain spaces, which GoogleTest names
// may not, and two of them are equal.
INSTANTIATE_TEST_SUITE_P(Drives, TownBot,
                         testing::Values(Bot{"pedal to the sports ground", 0, 1}, Bot{"pedal to the video centre", 0, 0},
                                         Bot{"random steering", 7, 1}, Bot{"random steering", 12345, 0}),
                         [](const auto& row) { return "Bot" + std::to_string(row.index); });

}  // namespace
}  // namespace kt

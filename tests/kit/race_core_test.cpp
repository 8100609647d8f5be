// The race core: phases in order and once each, the clock, standings, a result decided once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/race_core.h"

namespace kt::kit {
namespace {

TEST(Standings, PlaceByProgressWithLevelParticipantsSharingAPlace) {
  struct Case {
    std::vector<float> progress;
    std::vector<int> places;
  } cases[] = {
      {{300, 200, 100}, {1, 2, 3}},
      {{100, 300, 200}, {3, 1, 2}},
      {{200, 200, 100}, {1, 1, 3}},  // nobody is 2nd
      {{100, 200, 200}, {3, 1, 1}},
      {{50, 50, 50}, {1, 1, 1}},
      {{-6, -12, -3}, {2, 3, 1}},    // on the grid, behind the lap line
      {{7}, {1}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> places(c.progress.size(), 0);
    standings(c.progress, places);
    EXPECT_EQ(places, c.places);
  }
}

TEST(RaceCore, EntersEachPhaseOnceInOrder) {
  // Each row: a step of time, then the phase entered during it (or none) and the clock after.
  struct Step {
    float dt;
    std::optional<RacePhase> entered;
    RacePhase phase;
    float clock;
  };
  struct Case {
    const char* what;
    RaceRules rules;
    std::vector<Step> steps;
  } cases[] = {
      {"countdown then race",
       {.countdown = 3},
       {{1, {}, RacePhase::Countdown, 0},
        {1.5f, {}, RacePhase::Countdown, 0},
        {1, RacePhase::Racing, RacePhase::Racing, 0.5f},
        {2, {}, RacePhase::Racing, 2.5f}}},
      {"time runs out once",
       {.countdown = 1, .timeLimit = 5},
       {{1, RacePhase::Racing, RacePhase::Racing, 0},
        {4, {}, RacePhase::Racing, 4},
        {2, RacePhase::Finished, RacePhase::Finished, 5},
        {3, {}, RacePhase::Finished, 5}}},
      {"no time passes while paused",
       {.countdown = 1},
       {{0, {}, RacePhase::Countdown, 0}, {-1, {}, RacePhase::Countdown, 0}, {NAN, {}, RacePhase::Countdown, 0}}},
  };
  for (const Case& c : cases) {
    RaceCore race(c.rules);
    int i = 0;
    for (const Step& s : c.steps) {
      EXPECT_EQ(race.update(s.dt), s.entered) << c.what << " step " << i;
      EXPECT_EQ(race.phase(), s.phase) << c.what << " step " << i;
      EXPECT_NEAR(race.clock(), s.clock, 1e-4) << c.what << " step " << i;
      ++i;
    }
  }
}

TEST(RaceCore, DecidesTheResultOnceAndOnlyWhileRacing) {
  RaceCore race({.countdown = 1});
  std::vector<float> progress{100, 250, 250};
  EXPECT_FALSE(race.finish(2, progress));  // not started
  race.update(1);
  EXPECT_TRUE(race.finish(2, progress));
  EXPECT_EQ(race.phase(), RacePhase::Finished);
  EXPECT_EQ(race.result(), (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(race.finisher(), 2);
  float at = race.clock();
  // A second finisher and more time change nothing.
  std::vector<float> later{400, 260, 250};
  EXPECT_FALSE(race.finish(0, later));
  race.update(5);
  EXPECT_EQ(race.result(), (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(race.finisher(), 2);
  EXPECT_FLOAT_EQ(race.clock(), at);
}

}  // namespace
}  // namespace kt::kit

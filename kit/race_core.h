#pragma once
// The rules every race shares, with nothing of the scene: a countdown, then the race with its
// clock, then the finish; each phase is entered once, in that order. Standings come from
// progress (equal progress shares a place); the result is decided once and then kept.
#include <optional>
#include <span>
#include <vector>

namespace kt::kit {

enum class RacePhase { Countdown, Racing, Finished };

struct RaceRules {
  float countdown = 4;  // seconds before the start
  float timeLimit = 0;  // seconds of racing before time is up; 0: none
};

// Places by progress: 1 plus the number of participants strictly ahead. Two level
// participants share a place and the next place is skipped. `places` has progress's size.
void standings(std::span<const float> progress, std::span<int> places);

class RaceCore {
 public:
  explicit RaceCore(RaceRules rules = {}) : rules_(rules) {}

  // Advances by dt seconds of game time; returns the phase entered during this call, if any.
  std::optional<RacePhase> update(float dt);
  // Ends the race now with the standings of this moment (a participant crossed the finish,
  // `finisher` its index); returns false, changing nothing, when the result was decided.
  bool finish(int finisher, std::span<const float> progress);

  RacePhase phase() const { return phase_; }
  float countdownLeft() const { return countdownLeft_; }
  float clock() const { return clock_; }  // seconds of racing; stops at the finish
  bool timeUp() const { return timeUp_; }
  bool decided() const { return decided_; }
  int finisher() const { return finisher_; }  // -1 until decided, and when time ran out
  const std::vector<int>& result() const { return result_; }  // places when decided

 private:
  RaceRules rules_;
  RacePhase phase_ = RacePhase::Countdown;
  float countdownLeft_ = rules_.countdown;
  float clock_ = 0;
  bool timeUp_ = false;
  bool decided_ = false;
  int finisher_ = -1;
  std::vector<int> result_;
};

}  // namespace kt::kit

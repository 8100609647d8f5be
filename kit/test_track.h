#pragma once
// The test track: three karts on a closed course, the child's (index 2) driven by the keys or
// the touch pedals and two computer karts (0 and 1); a countdown, the race clock, laps, the
// standings label over each kart, soft walls and rescues. A race of a few laps with a result.
#include <vector>

#include "kit/race_core.h"
#include "shell/screen.h"

namespace kt::kit {

class TestTrackController : public Screen {
  KT_BEHAVIOUR(TestTrackController)
 public:
  TestTrackController() : Screen({.click = ClickSound::OwnSource, .overlay = &loadingImg}) {}

  // Scene references.
  std::vector<Handle<GameObject>> karts;   // 0, 1 computer karts, 2 the child's; child 0 of each its label
  Handle<GameObject> destinations;         // checkpoints in order; only the next one is shown
  Handle<GameObject> controllBtns;
  Handle<GameObject> countDownTxt, timerTxt, lapTxt, resultPanel, resultTxt, loadingImg;
  // Scene values.
  int laps = 2;
  float kartSpeed = 11;  // the child's top speed, m/s
  float countdown = 4;
  float standingsEvery = 0.5f;

  // Read-backs.
  int phase = 0;  // 0 countdown, 1 racing, 2 finished
  float clock = 0;
  int playerPlace = 0;
  int shownCheckpoint = -1;

  void Retry();
  void Home();
  // Writes every label from the progress of this moment.
  void Standings();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;
  void update() override;

 private:
  void startRace();
  void finishRace(int finisher);
  void showCheckpoint(int index);
  std::vector<float> progress() const;
  RaceCore race_;
  float untilStandings_ = 0;
  float goShown_ = 0;
};

void buildTestTrack(Scene& s);

}  // namespace kt::kit

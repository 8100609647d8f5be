#pragma once
// The kart race's screen: a countdown, then the child's kart against two computer karts past a
// chain of checkpoints shown one at a time, under a time limit; the podium and the result.
// `OwnKartController` on the child's kart reports its checkpoints and the finish line.
#include <string>
#include <vector>

#include "kit/race_core.h"
#include "platform/core/renderables.h"
#include "shell/screen.h"

namespace kt {

class KartGameController : public Screen {
  KT_BEHAVIOUR(KartGameController)
 public:
  KartGameController() : Screen({.click = ClickSound::SoundController, .overlay = &loadingImg}) {}
  static KartGameController* instance() { return instance_.get(); }
  static constexpr int kCheckpointsToFinish = 30;

  // Scene references.
  std::vector<Handle<GameObject>> players;  // podium figures: computer kart 0, 1, the child
  std::vector<Handle<GameObject>> buttons;
  std::vector<Handle<GameObject>> controllBtns;
  Handle<GameObject> playerKart, destinations, arrow, competetives, competitivePlayers, winnerPoint, fadeImg,
      countDownImg;
  Handle<GameObject> gameOverPanel, levelCmpPanel, failPanel, wrongWayPanel, pausePanel, menuPanel, loadingImg;
  Handle<GameObject> TimerText, timeTxt, positionTxt, coinsTxt, rewardTxt;
  // Scene values.
  std::string targetTimeMins = "3";
  int energyBy1CheckPass = 2;
  int energyByLevelCmplete = 100;
  float rivalPace = 1;  // the computer karts' pace, as a share of what their gap asks
  // Run-time state.
  float startTime = 0;
  std::string minutes = "0", seconds = "0.00";
  bool raceStarted = false;
  bool isLevelCmp = false;
  int currrentNum = 0;
  int check = 0;
  int player0Text = 0, player1Text = 0, player2Text = 0;
  std::vector<Vec3> positions;
  int winnerNumber = 0;
  bool isfail = false;
  bool isTimeUp = false;  // read-back: the time ran out

  void StartCountDown();
  void StartRace();
  void ShowNextPoint();
  void ShowWrongWayPanel();
  void GetWinner(int winNum);
  void ShowWinner();
  void ShowFailPanel();
  void ControllCheckPoints(int num);
  void Pause();
  void Resume();
  void Menu();
  void Back();
  void Retry();
  void Home();

  void awake() override { instance_ = this; }
  void update() override;
  static void registerStatics(Engine& e);

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  void showControls(bool on);
  void positionLine();
  Routine announce();
  void leaveBy(int code);
  kit::RaceCore result_;  // decides the end once
  float topSpeed_ = 0;
  static inline Handle<KartGameController> instance_;
};

class OwnKartController : public Behaviour {
  KT_BEHAVIOUR(OwnKartController)
 public:
  Handle<ParticleEffect> star_particles;
  int count = 0;
  void start() override { count = 0; }
  void onTriggerEnter(GameObject& zone) override;
  void describe(Fields& f) override;
};

// A computer kart's pace follows its gap to the child: full speed when far behind, an even pace
// when level, slowest when far ahead, so the race stays close.
class KartPace : public Behaviour {
  KT_BEHAVIOUR(KartPace)
 public:
  Handle<GameObject> child;
  float fullSpeed = 10;   // m/s when far behind
  float evenSpeed = 8;    // m/s when level
  float slowest = 7;      // m/s when far ahead
  float easeOver = 40;    // metres behind or ahead at which it is fastest or slowest
  float pace = 0;         // read-back: the cruise speed set
  void update() override;
  void describe(Fields& f) override;
};

void buildKartDrive(Scene& s);

}  // namespace kt

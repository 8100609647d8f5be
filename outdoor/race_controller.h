#pragma once
// The running race's screen: a start panel, a countdown, then the race against two computer
// runners along a course of checkpoints to the finish; the first runner there ends it, a winner
// camera shows the end and two seconds later the podium and the level-complete panel. Every
// finished race pays, whatever the child's place.
#include <vector>

#include "platform/core/components.h"
#include "shell/screen.h"

namespace kt {

class RaceController : public Screen {
  KT_BEHAVIOUR(RaceController)
 public:
  static inline bool isRaceStarted = false;
  static inline bool isRaceEnd = false;
  static RaceController* instance() { return instance_.get(); }
  static void publish(Engine& e);

  static constexpr float kCountDownAfter = 1, kStartAfter = 5, kShowWinnerAfter = 2;
  static constexpr int kCheckpoints = 15;

  RaceController()
      : Screen({.click = ClickSound::SoundController, .overlay = &loadingImg}) {}

  // Scene references.
  std::vector<Handle<GameObject>> players;  // podium figures: computer runner 0, 1, the child
  Handle<GameObject> myPlayer, endPoint, competitivePlayers, winnerPoint, bgsound, loadingImg, endparticles;
  Handle<GameObject> destinations, instructionPanel, levelCmpPanel, gameOverPanel, wrongWayWarningPanel;
  Handle<GameObject> pausePanel, menuPanel, backBtn, pauseBtn, checkClearParticle, coinsTxt, countDownImg;
  Handle<GameObject> fadeImg, rig_panel, cam, winnerCam;
  Handle<GameObject> raceManager;  // the standings, passed once more before the result is read
  Handle<GameObject> levelCmpTitle, rewardTxt;  // on the level-complete card
  // Scene values.
  int energyBy1CheckPass = 1;
  int energyByLevelCmp = 10;

  // Run-time state.
  int winnerNumber = -1;
  std::vector<Vec3> positions;
  float distancePlayer0 = 0, distancePlayer1 = 0, distancePlayer2 = 0;
  int player0Text = 0, player1Text = 0, player2Text = 0;
  int check = 0;
  bool winnerDecided = false;  // the result is taken once: later finishes change nothing
  int lastReward = 0;

  void OK();
  void StartCountDown();
  void StartRace();
  void ControllCheckPoints(int num);
  void WrongWayWarning();
  void DeActiveWarningPanel();
  void GetWinner(int winNum);
  void ShowWinner();
  void GameOver();
  void GameComplete();
  void RestartRace();
  void Pause();
  void Resume();
  void Menu();
  void Back();
  void Home();
  void Replay();

  void awake() override;
  void onDestroy() override;
  void update() override;

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  void leaveWith(int code);
  void showControls(bool on);
  void watchRunners(bool on);
  static inline Handle<RaceController> instance_;
};

// The number a participant's position label (its child 0) holds, or 0 when it holds none.
int positionOnLabel(const GameObject* participant);

void buildRunRace(Scene& s);
void registerRunRace(Engine& e);

}  // namespace kt

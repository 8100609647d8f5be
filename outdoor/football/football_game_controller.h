#pragma once
// The football penalty's screen: 30 shots at a goal defended by the keeper. A goal, a miss or
// a save each use one shot; after the last, the winner or loser scene with the end panel, and
// coins from 15 goals on.
#include <functional>
#include <vector>

#include "platform/core/components.h"
#include "platform/core/template.h"
#include "shell/screen.h"

namespace kt {

class Engine;
class Text;

class FootBallGameController : public Screen {
  KT_BEHAVIOUR(FootBallGameController)
 public:
  static FootBallGameController* instance() { return instance_.get(); }
  static inline int turns = 0;  // shots left
  static constexpr int kShots = 30;
  static constexpr int kGoalsToWin = 15;

  std::vector<AudioClip> sounds;  // 0 goal, 1 miss
  std::vector<Handle<GameObject>> otherBtns;
  Handle<GameObject> istructionPanel;
  TemplateRef football_prefab;
  Handle<GameObject> nextTurnPanel, pauseaPanel, menuPanel, lvlCmpPanel, loadingImg;
  Handle<GameObject> keeper, players, winnerPoint, loserPoint;
  Handle<Text> goalText, missedTxt, hvGoalTxt, turnsTxt, coinsTxt;
  int energyByLevelCmplete = 10;

  int noOfGoals = 0;
  int check = 0;
  Handle<GameObject> footBall;
  Handle<AudioSource> audioSrc;
  // Where the balls are made, and the end panel's lines.
  Handle<GameObject> ballsParent;
  Handle<Text> resultTxt, rewardTxt, hintTxt;
  int savesInRow = 0;
  int reward = 0;

  FootBallGameController();

  void HaveAGoal();
  void ShowGoalCelebrations();
  void ShowTxt();
  void NextTry();
  void HideTxt();
  void Pause();
  void Resume();
  void Menu();
  void Back();
  void Home();
  void Replay();
  void Next();
  // The keeper reports each save, for the hint after two in a row.
  void KeeperSaved();
  void HideHint();

  void awake() override { instance_ = this; }
  void update() override;
  static void registerStatics(Engine& e);

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  void newBall();
  void endGame();
  void say(Text* t, const char* line, bool on);
  void leaveWith(int code);
  std::function<void()> route(int code);
  bool ended_ = false;
  bool nextLeft_ = false;
  int ballNumber_ = 0;
  static inline Handle<FootBallGameController> instance_;
};

}  // namespace kt

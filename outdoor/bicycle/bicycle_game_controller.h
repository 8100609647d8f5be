#pragma once
// The bicycle ride "BicycleRiding": a chain of checkpoints shown one at a time against a
// seconds counter, a new time budget at each checkpoint, a finish point, the winner spot.
#include <string>
#include <vector>

#include "shell/screen.h"

namespace kt {

class keyboardControls;

class BicycleGameController : public Screen {
  KT_BEHAVIOUR(BicycleGameController)
 public:
  static BicycleGameController* instance() { return instance_.get(); }
  // `instance`, by name for scripts.
  static void registerStatics(Engine& e);

  BicycleGameController()
      : Screen({.banner = Banner::GamePlay, .silencesOnLeave = false, .click = ClickSound::SoundController,
                .overlay = &loadingImg, .pausePanel = &pausePanel, .menuPanel = &menuPanel, .clickOnPause = true}) {}

  // Scene references.
  std::vector<Handle<GameObject>> buttons;  // hidden at the finish
  Handle<GameObject> pausePanel, menuPanel, loadingImg, playerCycle, instructionPanel, destinations, winpoint, bgsound,
      gameOverPanel, levelCmpPanel, ridingBtns, TimerText, instructionTxt, coinsTxt;
  Handle<GameObject> rewardTxt;                  // the reward line on the level-complete panel
  Handle<keyboardControls> controls;             // the bicycle's input script
  // Scene values.
  int energyGainedBy1Point = 0;
  int energyByLevelCmplete = 0;
  std::string targetTimeSeconds = "20";
  std::string targetTimeMins = "0";

  // Run-time state.
  std::string targetTime;
  int check1 = 0;
  bool isLevelCmp = false;
  bool gameOver = false;
  bool isGameStarted = false;
  int currrentNum = 0;
  int check = 0;
  int mystrtTime = 0;
  std::string minutes, seconds;
  float startTime = 0;
  std::string s;
  std::string newstr;
  int finishReward = 0;  // coins the finish paid (read-back)
  struct Pose {
    Vec3 position{};
    float yawDeg = 0;
  };
  Pose startPose;  // where the bicycle waits at the start

  // Where a rescued rider goes: the last checkpoint passed (the start before the first),
  // facing the next one.
  bool restartPose(Vec3& position, float& yawDeg) const;

  void OK();
  void ShowNextPoint();
  void LevelComplteted();
  void ActivateWinPoint();
  void Reset();
  void Home();
  void Back();
  void Retry();
  void ControllCheckPoints(int num);
  void brakedown();
  void brakeup();
  void velocitydown();
  void velocityup();
  void Reversedown();
  void Reverseup();
  void OnpointerEnterRaceBtn();
  void OnpointerExitRaceBtn();

  void awake() override { instance_ = this; }
  void update() override;

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  void exitWith(int code);
  void setText(const Handle<GameObject>& o, const std::string& text);
  void showButtons(bool on);
  void lose();
  static inline Handle<BicycleGameController> instance_;
};

// The layout of the ride.
void buildBicycleRiding(Scene& s);

}  // namespace kt

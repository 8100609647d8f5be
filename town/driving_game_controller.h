#pragma once
// The town's screen controller: the four stories of the town (start at home, arrival, drive
// home, straight onto the sports ground), the checkpoint chain and arrows of the drive, and
// the sports ground's play panel, coin unlock, pause panel and menu.
//
// It owns the route state that travels between scenes: two class-wide values living as long
// as the process. They are inline, so the screens that lead into the town (the room) write
// the same values without linking the town's library.
#include <string>
#include <vector>

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "progress/player_data.h"
#include "shell/screen.h"

namespace kt {

// The story the town tells, by the values `sceneNum` carries between scenes (and scripts read);
// Driving marks a drive under way, whatever its story was.
enum class TownStory : int {
  StartAtHome = 0,  // or straight onto the sports ground
  Arrival = 1,
  HomeFromVideoCentre = 2,
  HomeFromGround = 3,
  Driving = 10,
};

class DrivingGameController : public Screen {
  KT_BEHAVIOUR(DrivingGameController)
 public:
  // The TownStory the town starts with, as its integer.
  static inline int sceneNum = 0;
  static inline bool isAlreadyInGround = false;
  // The live controller; the car and the walking figure report to it.
  static DrivingGameController* instance() { return instance_.get(); }

  // Makes both route values readable by the scripted mode under this class's name.
  static void registerStatics(Engine& e) {
    e.statics().add(kClassName, "sceneNum", sceneNum);
    e.statics().add(kClassName, "isAlreadyInGround", isAlreadyInGround);
  }

  static constexpr int kRewardedCoins = 200;
  static constexpr float kWalkSpeed = 0.5f;   // units a second, toward the marks
  static constexpr float kTurnRate = 0.5f;    // radians a second
  static constexpr float kReachDistance = 0.001f;

  // Scene references (set by the layout).
  std::vector<Handle<GameObject>> checkPoints;  // five groups of checkpoint triggers
  std::vector<Handle<GameObject>> arrows;       // four route arrows
  std::vector<Handle<GameObject>> destinCars;   // parked at the video centre, at the sports ground
  std::vector<Handle<GameObject>> characters;   // three groups: figures 0-2, their marks 3-5
  std::vector<Handle<GameObject>> cams;         // home walk, driving, two arrivals
  std::vector<Handle<GameObject>> controllBtn;
  Handle<GameObject> controllBtnsPanel;
  std::vector<Handle<GameObject>> otherThingsFrom3rdPerson;
  Handle<GameObject> fadeImg, carAtHome, townCar;
  Handle<GameObject> destinationPoint, destinationPoint1, homeDestin;
  Handle<GameObject> skipStrtBtn, skipEndBtn;
  Handle<GameObject> instructionPanel, pausePanel, menuPanel, loadingImg;
  Handle<GameObject> inGround, thirdPerson, thirdPersonCam, bgSound;
  // The sports ground.
  std::vector<Handle<GameObject>> lockObj;  // icon i: progress entry i + 7
  std::vector<int> energyPerGame;           // football, kart, bicycle
  Handle<GameObject> coinsMainTxt, coinsTxt;
  Handle<GameObject> playPanel;
  std::vector<Handle<GameObject>> description;  // 0 "Games2D", 1 bicycle, 2 kart, 3 run, 4 football
  Handle<GameObject> unlockLvlPanel, coinsWrningPanel;
  Handle<GameObject> noVideoTxt, rewardedVideoBtn;  // the warning's two answers to "can I watch?"
  Handle<GameObject> pausePanelGround, playerController, loadingInGround;
  Handle<GameObject> instructionTxt;

  // Working state.
  int num = 0;  // the story being told, a TownStory's value
  TownStory story() const { return static_cast<TownStory>(num); }
  int numForChars = 0;
  Handle<GameObject> destinations;
  Handle<GameObject> destinationCar;
  int currrentNum = 0;
  bool isDrivingCar = false;
  Handle<Animator> anim;
  PlayerData data;
  std::string levelName;
  int lvlNumber = 0;
  int energyNumber = 0;
  bool groundActive = false;  // the walking figure has taken over on the sports ground

  DrivingGameController()
      : Screen({.click = ClickSound::OwnSource, .overlay = &loadingImg}) {}

  // The drive.
  void DriveCar();
  // Skips the walk to the car, where there is one.
  void SkipStartScene();
  void SkipEndScene();
  void GetIntoVideoCenter();
  void GetIntoGround();
  void ShowFadeImg();
  void ShowNextPoint();
  void ControllCheckPoints(int number);
  void ControllArrows(int k);
  void ExitFromCar();
  void LoadScene();
  void ReachedAtHome();
  void Pause();
  void Resume();
  void Home();
  void OK();
  // The sports ground.
  void ActivatePlayPanel(const std::string& lvlName);
  void DeActivatePlayPanel();
  void HidePlayPanel() { DeActivatePlayPanel(); }
  void OpenGameScene();
  void UnlockAndOpenLevel();
  void HideLvlUnlockPanel();
  void ShowRewardedAdd();
  void Later();
  void AddReward();
  void GroundPause();
  void OpenMenu();
  void GoToHome();
  void OpenInDoorGames();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onDestroy() override;

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;
  void leaveFailed() override;

 private:
  void loadProgress();
  void refreshGround();
  void walkIn();
  void openGame(const std::string& scene);
  void tripFromGround(int toGameCentre, int toGround, TownStory next);
  void setCamera(int i, bool on);
  void showFigureGroup(int i, bool on);
  void speakInstruction();

  static inline Handle<DrivingGameController> instance_;
  int rewardListener_ = -1;
  // The unlock offer on screen: what it was opened for, and whether its confirm is still live.
  bool offerLive_ = false;
  std::string offerScene_;
  int offerLevel_ = 0;
  int offerPrice_ = 0;
};

}  // namespace kt

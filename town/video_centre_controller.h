#pragma once
// The video centre: the children walk in, then the child walks its figure to one of two
// marked zones on the floor; the play panel there leads to the indoor games hub or, by car, to
// the sports ground.
#include <vector>

#include "shell/screen.h"

namespace kt {

class VideoCentreGameController : public Screen {
  KT_BEHAVIOUR(VideoCentreGameController)
 public:
  static VideoCentreGameController* instance() { return instance_.get(); }
  // Which entry zone the walking figure stands in, written by its zones.
  static inline bool gamesEnter = false;
  static inline bool groundEnter = false;

  Handle<GameObject> fadeImg;
  Handle<Text> coinsTxt;
  Handle<GameObject> movingCharacters;
  Handle<GameObject> sisKid;
  Handle<GameObject> playerBoy;
  Handle<GameObject> stickRig;
  Handle<Camera> cam;
  Handle<Camera> playerCam;
  Handle<GameObject> playPanel;
  std::vector<Handle<GameObject>> description;  // 0 indoor games, 1 outdoor games
  Handle<GameObject> instructionPanel;
  Handle<GameObject> pausePanel;
  Handle<GameObject> menuPanel;
  Handle<GameObject> loadingImg;

  VideoCentreGameController();
  void awake() override;

  void ShowFadeImage();
  void MoveInGamestudo();
  void ActivatePlayPanel();
  void DeActivatePlayPanel();
  void HideDescription();
  void OpenGameScene();
  void OpenOutDoorGames();
  void Home();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;

 private:
  void showStick(bool on);
  static inline Handle<VideoCentreGameController> instance_;
  bool instructionSpoken_ = false;
};

void buildVideoCentreScene(Scene& s);

}  // namespace kt

#pragma once
// The child's room: a short story in bubbles, then a question: games inside or outside?
// The answer sets the route and leads to the town.
#include <vector>

#include "shell/screen.h"

namespace kt {

class Scene;
class StoryBubbles;

class RoomSceneController : public Screen {
  KT_BEHAVIOUR(RoomSceneController)
 public:
  static constexpr float kAskDelay = 6;
  static constexpr float kLoadingDelay = 2;

  std::vector<Handle<GameObject>> dialogues;
  Handle<StoryBubbles> story;  // shows `dialogues` one after another
  Handle<GameObject> loadingImg;
  Handle<GameObject> askDialogue;
  Handle<GameObject> skipBtn;
  Handle<GameObject> popupDialogue;  // child 0 indoor answer, child 1 outdoor answer
  bool answered = false;

  RoomSceneController() : Screen({.banner = Banner::GamePlay, .overlay = &loadingImg}) {}
  void ShowAskDialogue();
  void Skip();
  void GoToIndoorGames();
  void GoToOutdoorGames();
  void ShowLoadingImg();

 protected:
  void opened() override;
  void describeScreen(Fields& f) override;
  void leaveFailed() override;

 private:
  void choose(std::size_t answer, int toGameCentre, int toGround);
};

void buildRoomScene(Scene& scene);

}  // namespace kt

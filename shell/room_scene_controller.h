#pragma once
// The child's room: a short story in bubbles, then a question: games inside or outside?
// The answer sets the route and leads to the town.
#include <vector>

#include "platform/core/behaviour.h"

namespace kt {

class Scene;

class RoomSceneController : public Behaviour {
  KT_BEHAVIOUR(RoomSceneController)
 public:
  static constexpr float kAskDelay = 6;
  static constexpr float kLoadingDelay = 2;

  std::vector<Handle<GameObject>> dialogues;
  Handle<GameObject> loadingImg;
  Handle<GameObject> askDialogue;
  Handle<GameObject> skipBtn;
  Handle<GameObject> popupDialogue;  // child 0 indoor answer, child 1 outdoor answer
  bool answered = false;

  void start() override;
  void ShowAskDialogue();
  void Skip();
  void GoToIndoorGames();
  void GoToOutdoorGames();
  void ShowLoadingImg();
  void describe(Fields& f) override;

 private:
  void choose(std::size_t answer, int toGameCentre, int toGround);
};

void buildRoomScene(Scene& scene);

}  // namespace kt

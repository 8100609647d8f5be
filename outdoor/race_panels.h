#pragma once
// The end and pause panels both races share: pause, menu, time up (game over), not first
// (fail), first (level complete) and wrong way. Each is a dimmed backdrop with a card, a
// picture, a title it says aloud when it opens, and big buttons that run the race
// controller's operations by name (Home, Back, Retry or Replay, Next, Resume, Menu), so each
// race keeps its own leaving routine and exit codes.
#include <string>

#include "platform/core/behaviour.h"
#include "shell/ui_kit.h"

namespace kt::outdoor {

// Says its line each time its panel opens.
class SpokenPanel : public Behaviour {
  KT_BEHAVIOUR(SpokenPanel)
 public:
  std::string line;
  void onEnable() override;
  void describe(Fields& f) override;
};

struct RacePanelsSetup {
  std::string retry = "Retry";  // the running race's is "Replay"
  std::string next{};           // an operation for a Next button on the level-complete card; none when empty
};

struct RacePanels {
  GameObject* pausePanel = nullptr;
  GameObject* menuPanel = nullptr;
  GameObject* gameOverPanel = nullptr;
  GameObject* failPanel = nullptr;
  GameObject* levelCmpPanel = nullptr;
  GameObject* wrongWayPanel = nullptr;
  GameObject* positionTxt = nullptr;  // on the fail card: "POSITION 2"
  GameObject* rewardTxt = nullptr;    // on the level-complete card: the reward line
  GameObject* timeTxt = nullptr;      // on the level-complete card: the race's time
};

// All hidden; built in this order so a later one covers an earlier one.
RacePanels buildRacePanels(Scene& s, GameObject& canvas, Behaviour& controller, const RacePanelsSetup& setup = {});

// The round pause button, top right.
GameObject& buildPauseButton(Scene& s, GameObject& canvas, Behaviour& controller);

}  // namespace kt::outdoor

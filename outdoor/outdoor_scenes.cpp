#include "outdoor/outdoor_scenes.h"

#include "outdoor/kart_game_controller.h"
#include "outdoor/race_controller.h"
#include "outdoor/race_standings.h"
#include "platform/core/engine.h"
#include "shell/scene_names.h"

namespace kt {

void registerOutdoorScenes(Engine& engine) {
  Car::registerStatics(engine);
  KartGameController::registerStatics(engine);
  engine.registerScene(scenes::kKartDrive, buildKartDrive);
  registerRunRace(engine);
}

}  // namespace kt

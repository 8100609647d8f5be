/*
 * Hooks the ride into the engine: its controller's statics, then its layout builder under the
 * scene's name.
 */
#include "outdoor/bicycle/bicycle_scenes.h"

#include "outdoor/bicycle/bicycle_game_controller.h"
#include "platform/core/engine.h"
#include "shell/scene_names.h"

namespace kt {

void registerBicycleScenes(Engine& engine) {
  BicycleGameController::registerStatics(engine);
  engine.registerScene(scenes::kBicycleRiding, buildBicycleRiding);
}

}  // namespace kt

/*
 * Ties each indoor scene name to the function that builds it, and registers the hall controller's
 * two static entry flags under their class and field names.
 */
#include "town/indoor_scenes.h"

#include "platform/core/engine.h"
#include "shell/scene_names.h"
#include "town/games2d_controller.h"
#include "town/video_centre_controller.h"

namespace kt {

void registerIndoorScenes(Engine& e) {
  e.registerScene(scenes::kVideoGameCentre, buildVideoCentreScene);
  e.registerScene(scenes::kGames2D, buildGames2dScene);
  e.statics().add("VideoCentreGameController", "gamesEnter", VideoCentreGameController::gamesEnter);
  e.statics().add("VideoCentreGameController", "groundEnter", VideoCentreGameController::groundEnter);
}

}  // namespace kt

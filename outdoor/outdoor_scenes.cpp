#include "outdoor/outdoor_scenes.h"

#include "outdoor/race_controller.h"
#include "platform/core/engine.h"
#include "shell/scene_names.h"

namespace kt {

void registerOutdoorScenes(Engine& engine) {
  registerRunRace(engine);
}

}  // namespace kt

/*
 * Provides the registration call for the outdoor scenes; its body leaves the engine untouched.
 */
#include "outdoor/outdoor_scenes.h"

#include "platform/core/engine.h"
#include "shell/scene_names.h"

namespace kt {

void registerOutdoorScenes(Engine& engine) {
  (void)engine;
}

}  // namespace kt

/*
 * Registers the test track's builder with the engine under its scene name.
 */
#include "kit/kit_scenes.h"

#include "kit/test_track.h"
#include "platform/core/engine.h"

namespace kt {

void registerKitScenes(Engine& engine) { engine.registerScene(scenes::kTestTrack, kit::buildTestTrack); }

}  // namespace kt

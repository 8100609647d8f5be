#include "app/game_scenes.h"

#include "platform/core/engine.h"

namespace kt {

void registerGameScenes(Engine&) {}

}  // namespace kt

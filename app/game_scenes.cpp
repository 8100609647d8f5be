#include "app/game_scenes.h"

#include "platform/core/engine.h"
#include "shell/shell_scenes.h"

namespace kt {

void registerGameScenes(Engine& engine) { registerShellScenes(engine); }

}  // namespace kt

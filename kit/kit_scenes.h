#pragma once
// The kit's own scenes, for development and showing what the kit does.
#include "shell/scene_names.h"

namespace kt {
class Engine;
void registerKitScenes(Engine& engine);
}  // namespace kt

#pragma once
#include "platform/core/engine.h"

namespace kt {

// The spelling game and picture matching, with their class-wide values for the scripted mode.
void registerWordScenes(Engine& e);

}  // namespace kt

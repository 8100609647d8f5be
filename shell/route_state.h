#pragma once
// The route state that travels between scenes besides the preferences and the save file. Its
// one owner is the town's controller (town/driving_game_controller.h, header-only for these
// values); the shell's screens reach it under this name.
#include "town/driving_game_controller.h"

namespace kt {

using RouteState = DrivingGameController;

// Makes them readable by the scripted mode under the town controller's name.
void registerRouteState(Engine& engine);

}  // namespace kt

#pragma once
// The town's user interface, built onto the controller's canvas and wired into its fields.
#include "town/driving_game_controller.h"

namespace kt::town {

// `car` is the drivable car the pedals hold; `joystickArea` the walking figure's on-screen
// controls, placed into the sports ground's part of the interface.
void buildTownUi(Scene& s, DrivingGameController& town, GameObject& canvas, GameObject& car, GameObject& joystickArea);

}  // namespace kt::town

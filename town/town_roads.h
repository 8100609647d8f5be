#pragma once
// The town's roads built on the kit's courses: ribbon roads with kerbs, soft walls that turn
// the car back onto them, and the rescue that puts a stuck or tipped car back on its route,
// behind the last checkpoint it passed.
#include "platform/core/scene.h"

namespace kt {

class DrivingGameController;

void buildTownRoads(Scene& s, DrivingGameController& town, GameObject& car);

}  // namespace kt

/*
 * Passes the call on to the town controller, which owns these values.
 */
#include "shell/route_state.h"

namespace kt {

void registerRouteState(Engine& e) { DrivingGameController::registerStatics(e); }

}  // namespace kt

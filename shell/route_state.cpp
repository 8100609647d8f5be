#include "shell/route_state.h"

#include "platform/core/engine.h"

namespace kt {

void registerRouteState(Engine& e) {
  e.statics().add("DrivingGameController", "sceneNum", RouteState::sceneNum);
  e.statics().add("DrivingGameController", "isAlreadyInGround", RouteState::isAlreadyInGround);
}

}  // namespace kt

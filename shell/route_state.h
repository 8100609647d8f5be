#pragma once
// The route state that travels between scenes besides the preferences and the save file:
// two class-wide values of the town's controller. They live as long as the process.
namespace kt {

class Engine;

struct RouteState {
  // 0 start at home (or the sports ground), 1 arrive, 2 drive home from the video centre,
  // 3 drive home from the sports ground.
  static inline int sceneNum = 0;
  static inline bool isAlreadyInGround = false;
};

// Makes them readable by the scripted mode under the town controller's name.
void registerRouteState(Engine& engine);

}  // namespace kt

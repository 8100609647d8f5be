#pragma once
// The town's screen controller. For now it carries only the route state that travels between
// scenes: two class-wide values, living as long as the process. Header-only, so that the
// screens that lead into the town (the room) write the same values the town reads, without
// the shell depending on the town's library.
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace kt {

class DrivingGameController : public Behaviour {
  KT_BEHAVIOUR(DrivingGameController)
 public:
  // 0 start at home (or the sports ground), 1 arrive, 2 drive home from the video centre,
  // 3 drive home from the sports ground.
  static inline int sceneNum = 0;
  static inline bool isAlreadyInGround = false;

  // Makes both readable by the scripted mode under this class's name.
  static void registerStatics(Engine& e) {
    e.statics().add(kClassName, "sceneNum", sceneNum);
    e.statics().add(kClassName, "isAlreadyInGround", isAlreadyInGround);
  }
};

}  // namespace kt

/*
 * Loads the scene named in nextSceneName when called; an empty name leaves the current scene in
 * place.
 */
#include "shell/logo.h"

#include "platform/core/engine.h"

namespace kt {

void Logo::LoadScene() {
  if (!nextSceneName.empty()) engine().loadScene(nextSceneName);
}

void Logo::describe(Fields& f) {
  f.field("sleepTime", &Logo::sleepTime).field("nextSceneName", &Logo::nextSceneName).op("LoadScene", &Logo::LoadScene);
}

}  // namespace kt

#include "shell/logo.h"

#include "platform/core/engine.h"

namespace kt {

void Logo::LoadScene() {
  if (!nextSceneName.empty()) engine().loadScene(nextSceneName);
}

void Logo::describe(Fields& f) {
  f.field("sleepTime", sleepTime);
  f.field("nextSceneName", nextSceneName);
  f.op("LoadScene", [this] { LoadScene(); });
}

}  // namespace kt

#pragma once
// The names of every scene the game registers, for tests that go over all of them.
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "tests/platform/core/test_engine.h"

namespace kt::test {

inline std::vector<std::string> registeredSceneNames() {
  auto dir = freshDir();
  std::vector<std::string> names;
  {
    auto e = makeEngine(dir);
    registerGameScenes(*e);
    names = e->scenes().names();
  }
  std::filesystem::remove_all(dir);
  return names;
}

}  // namespace kt::test

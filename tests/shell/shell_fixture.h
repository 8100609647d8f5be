#pragma once
// A game engine with the shell's scenes and the app-wide services, on a fresh data directory.
#include <functional>

#include "ads/no_ad_network.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "shell/app_services.h"
#include "shell/shell_scenes.h"
#include "tests/platform/core/test_engine.h"

namespace kt::test {

struct ShellGame {
  std::filesystem::path dir = freshDir();
  std::unique_ptr<Engine> e;
  // No ad is ever ready unless a test says otherwise: the screens' own flow, whatever the ads do.
  std::function<std::unique_ptr<AdNetwork>()> network = [] { return std::make_unique<NoAdNetwork>(); };
  explicit ShellGame(std::filesystem::path d = freshDir()) : dir(std::move(d)) { restart(); }
  void restart() {
    e.reset();
    e = makeEngine(dir);
    registerShellScenes(*e);
    createAppServices(*e, network());
  }
  // Taps the middle of an object's rectangle through the real pointer path.
  void tap(const std::string& path) {
    GameObject* o = e->find(path);
    ASSERT_NE(o, nullptr) << path;
    tapUi(*e, *o);
  }
};

}  // namespace kt::test

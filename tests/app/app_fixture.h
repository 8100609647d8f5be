/*
 * Gives a test its own game, torn down with its directory, and the shapes, banner lookup and
 * overlap check that layout tests use to compare screen rectangles.
 */
#pragma once
// The whole game on a fresh data directory, headless: every scene and the app-wide services.
#include <filesystem>
#include <memory>

#include "ads/ad_manager.h"
#include "app/game_scenes.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "shell/app_services.h"
#include "tests/platform/core/test_engine.h"

namespace kt::test {

inline const Vec2 kScreenShapes[] = {{960, 720}, {1280, 720}, {1600, 720}};

struct WholeGame {
  std::filesystem::path dir = freshDir();
  std::unique_ptr<Engine> e = makeEngine(dir);
  explicit WholeGame(Vec2 screen = {1280, 720}, bool adsOff = false) {
    e->setScreenSize(screen);
    // Written before the services are created, so they start with the preference already set.
    if (adsOff) e->prefs().setInt(kNoAdsKey, 1);
    registerGameScenes(*e);
    createAppServices(*e);
  }
  ~WholeGame() {
    // The engine goes first, so it is gone before its directory is deleted.
    e.reset();
    std::filesystem::remove_all(dir);
  }
  // The banner while it is shown.
  const GameObject* banner() const {
    GameObject* b = e->persistentScene().find("AdManager/AdCanvas/Banner");
    return b && b->activeInHierarchy() ? b : nullptr;
  }
};

// With the default slack, an overlap 0.4 wide does not count, nor does a shared edge.
inline bool meets(const Rect& a, const Rect& b, float slack = 0.5f) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > slack && h > slack;
}

}  // namespace kt::test

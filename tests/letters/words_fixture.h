/*
 * Drives the word games through the pointer, the way a player's finger would. A test opens a scene
 * first, since screenOf needs that scene's main camera to turn world points into pointer
 * positions. Drags and taps then tick the engine after each pointer event, and the checks read
 * what was played, said or logged.
 */
#pragma once
// The word games on a fresh data directory, with a finger that drags in world units.
#include <algorithm>
#include <string>

#include "letters/spelling_scenes.h"
#include "platform/core/components.h"
#include "platform/core/transform.h"
#include "tests/shell/shell_fixture.h"

namespace kt::test {

struct WordGames : ShellGame {
  WordGames() { registerWordScenes(*e); }
  void open(const char* scene) {
    e->loadSceneNow(scene);
    runFrames(*e, 2);
  }
  Vec2 screenOf(Vec3 world) const { return e->mainCamera()->worldToScreen(world, e->screenSize()); }
  Vec3 at(const GameObject& o) const { return o.transform().position(); }
  // A finger down on `from`, moved in small steps to the world point `to`, then up.
  void drag(Vec3 from, Vec3 to, bool release = true) {
    Input& in = e->input();
    in.pointerDown(screenOf(from));
    e->tick(kFrame);
    constexpr int kSteps = 12;
    // Starts at 1 because the finger is already down on `from`; at i = 6 it is halfway, and i = 12
    // lands on `to`.
    for (int i = 1; i <= kSteps; ++i) {
      float f = static_cast<float>(i) / kSteps;
      in.pointerMove(screenOf(from + (to - from) * f));
      e->tick(kFrame);
    }
    // With release false the finger stays down at `to`, so a test can look at the held state.
    if (!release) return;
    in.pointerUp(screenOf(to));
    e->tick(kFrame);
  }
  void tapWorld(Vec3 p) {
    e->input().pointerDown(screenOf(p));
    e->tick(kFrame);
    e->input().pointerUp(screenOf(p));
    e->tick(kFrame);
  }
  std::size_t played(const std::string& clip) const {
    auto& p = e->audioRecord().played();
    return static_cast<std::size_t>(std::count_if(p.begin(), p.end(), [&](auto& x) { return x.clip == clip; }));
  }
  bool said(const std::string& text) const {
    auto& s = e->audioRecord().said();
    return std::find(s.begin(), s.end(), text) != s.end();
  }
  bool logged(const std::string& text) const {
    for (auto& l : e->log().lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
  // Counts requests whether or not an ad was ready; a line adds at most one.
  std::size_t interstitialsAsked() const {
    std::size_t n = 0;
    for (auto& l : e->log().lines())
      n += l.text.find("Interstitial ad is not ready yet.") != std::string::npos ||
           l.text.find("Showing interstitial ad.") != std::string::npos;
    return n;
  }
};

}  // namespace kt::test

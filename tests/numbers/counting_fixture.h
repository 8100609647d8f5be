#pragma once
// The game's scenes on a fresh data directory, with fingers that drag balloons into the
// basket and tap balls the way a child does.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "numbers/counting_balloons.h"
#include "numbers/counting_sound_controller.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "shell/app_services.h"
#include "shell/keys.h"
#include "tests/platform/core/test_engine.h"

namespace kt::test {

struct CountingGame {
  std::filesystem::path dir = freshDir();
  std::unique_ptr<Engine> e;
  explicit CountingGame(std::uint64_t seed = 1) {
    e = makeEngine(dir, seed);
    e->setScreenSize({1280, 720});
    registerGameScenes(*e);
    createAppServices(*e, std::make_unique<NoAdNetwork>());
    for (bool* f : {&CountingSoundController::isButtonClicked, &CountingSoundController::isPerfectPop,
                    &CountingSoundController::isWrongPop, &CountingSoundController::isTutorialCmp,
                    &CountingSoundController::isBalloonPop})
      *f = false;
  }
  PreferenceStore& prefs() { return e->prefs(); }
  template <class C>
  C& open(const char* scene) {
    e->loadSceneNow(scene);
    e->tick(kFrame);
    C* c = e->scene().findBehaviour<C>();
    EXPECT_NE(c, nullptr) << scene;
    return *c;
  }
  Vec2 onScreen(Vec3 world) { return e->mainCamera()->worldToScreen(world, e->screenSize()); }
  void tapUi(const std::string& path) {
    GameObject* o = e->find(path);
    ASSERT_NE(o, nullptr) << path;
    test::tapUi(*e, *o);
  }
  // A finger down on the object where it is now, up again next frame.
  void tapWorld(GameObject& o) { test::tapAt(*e, onScreen(o.transform().position())); }
  // Picks the balloon up where it floats and carries it in small steps onto `to`.
  void dragTo(GameObject& balloon, Vec3 to) {
    Vec3 from = balloon.transform().position();
    e->input().pointerDown(onScreen(from));
    e->tick(kFrame);
    for (int i = 1; i <= 20; ++i) {
      float t = static_cast<float>(i) / 20;
      e->input().pointerMove(onScreen(from + (to - from) * t));
      e->tick(kFrame);
    }
    e->input().pointerUp(onScreen(to));
    e->tick(kFrame);
  }
  std::vector<GameObject*> tagged(const char* tag) { return e->scene().findWithTag(tag); }
  // Waits until a balloon with this tag floats fully on screen.
  GameObject* waitForBalloon(const char* tag, double seconds = 30) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      for (GameObject* b : tagged(tag))
        if (b->transform().position().y > -3.5f && b->transform().position().y < 2) return b;
      e->tick(kFrame);
    }
    return nullptr;
  }
  std::size_t count(const std::string& clip) {
    auto& p = e->audioRecord().played();
    return static_cast<std::size_t>(std::count_if(p.begin(), p.end(), [&](auto& x) { return x.clip == clip; }));
  }
  bool said(const std::string& text) {
    auto& s = e->audioRecord().said();
    return std::find(s.begin(), s.end(), text) != s.end();
  }
  std::size_t interstitialsAsked() {
    std::size_t n = 0;
    for (auto& l : e->log().lines())
      n += l.text.find("Interstitial ad is not ready yet.") != std::string::npos ||
           l.text.find("Showing interstitial ad.") != std::string::npos;
    return n;
  }
  std::string textOf(GameObject& answer) {
    Text3D* t = answerText(answer);
    return t ? t->text : std::string();
  }
};

// The value of "3x2", "1+5", "9-3".
inline int evaluate(const std::string& s) {
  std::size_t at = s.find_first_of("x+-", 1);
  int a = std::stoi(s.substr(0, at)), b = std::stoi(s.substr(at + 1));
  return s[at] == 'x' ? a * b : s[at] == '+' ? a + b : a - b;
}

}  // namespace kt::test

// The indoor games change scene at once: a tap on a menu, Next or Home of the letter, word,
// number and jigsaw screens opens the next screen within a frame or two, with no loading wait
// and no loading overlay flashing in between.
#include <gtest/gtest.h>

#include <functional>

#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "numbers/jigsaw/jigsaw_assign_sprite.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/prefs/preference_store.h"
#include "shell/app_services.h"
#include "shell/keys.h"
#include "shell/loading_overlay.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

// The most frames the loop below ticks while waiting for the load; a slower change fails the case.
constexpr int kAtOnceFrames = 3;

// Looks through the current scene's behaviours and counts an overlay only when it is active in the
// hierarchy, so a hidden one is no failure.
bool overlayShown(Engine& e) {
  for (Behaviour* b : e.scene().behaviours())
    if (auto* o = dynamic_cast<LoadingOverlay*>(b); o && o->gameObject().activeInHierarchy()) return true;
  return false;
}

// One engine serves the whole table of cases, so state left by one case is still there for the
// next.
struct AtOnce : ::testing::Test {
  std::unique_ptr<Engine> e = test::makeEngine();
  AtOnce() {
    registerGameScenes(*e);
    createAppServices(*e, std::make_unique<NoAdNetwork>());
  }
};

TEST_F(AtOnce, IndoorScreensOpenTheNextSceneWithoutAWait) {
  // `tap` is a button's path; without one, `call` is Class.Operation with `arg` (buttons that
  // a finished level shows).
  struct Case {
    const char* from;
    // Seconds run before the press. The NextButton case takes 8.7, as the button has to be active
    // by then or the assertion below ends the test.
    double settle;
    const char* tap;
    const char* call;
    Value arg;
    const char* to;
  };
  const Case cases[] = {
      {"AlphaMainMenu", 0.2, "Canvas/LevelButtons/A", nullptr, {}, "AlphaGamePlay"},
      {"AlphaMainMenu", 0.2, "Canvas/BackButton", nullptr, {}, "Games2D"},
      {"AlphaGamePlay", 8.7, "Canvas/NextButton", nullptr, {}, "TraceAlphabet"},
      {"AlphaGamePlay", 0.2, "Canvas/HomeButton", nullptr, {}, "AlphaMainMenu"},
      {"TraceAlphabet", 0.2, "Canvas/HomeButton", nullptr, {}, "AlphaMainMenu"},
      {"ChooseGamePlay", 0.2, "Canvas/HomeButton", nullptr, {}, "AlphaMainMenu"},
      {"GamePlay 1", 0.2, "Canvas/HomeButton", nullptr, {}, "Games2D"},
      {"GamePlay 1", 0.2, nullptr, "SpellUIController.Next", {}, "GamePlay 1"},
      {"GamePlay", 0.2, "Canvas/HomeButton", nullptr, {}, "Games2D"},
      {"GamePlay", 0.2, nullptr, "UIController.Next", {}, "GamePlay"},
      {"JigsawMainMenu", 0.2, "Canvas/BackButton", nullptr, {}, "Games2D"},
      {"JigsawMainMenu", 0.2, nullptr, "JigsawMainMenu.OpenLevel", std::string("0"), "GamePlayEasy"},
      {"GamePlayEasy", 0.2, "Canvas/HomeButton", nullptr, {}, "JigsawMainMenu"},
      {"GamePlayEasy", 0.2, nullptr, "JigsawUIController.Replay", {}, "GamePlayEasy"},
      {"CountingGamePlay", 0.2, "Canvas/HomeButton", nullptr, {}, "Games2D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    // Both are static and outlive a scene change, so they are set again for each case, before its
    // scene loads.
    AssignSprite::difficultyType = "Easy";
    AssignSprite::levelNumber = "0";
    ASSERT_TRUE(e->loadSceneNow(c.from));
    test::runSeconds(*e, c.settle);
    // Loads are counted because the name cannot show a reload: going from GamePlay to GamePlay
    // leaves it as it was.
    std::uint64_t loads = e->sceneLoads();
    if (c.tap) {
      GameObject* button = e->find(c.tap);
      ASSERT_NE(button, nullptr);
      ASSERT_TRUE(button->activeInHierarchy());
      test::tapUi(*e, *button);
    } else {
      std::string call = c.call;
      // Splits at the first dot: SpellUIController.Next gives the class SpellUIController and the
      // operation Next.
      std::size_t dot = call.find('.');
      Behaviour* b = e->findByClass(call.substr(0, dot));
      ASSERT_NE(b, nullptr);
      b->callOperation(call.substr(dot + 1), c.arg);
    }
    // The overlay is checked before each tick, and the loop stops as soon as the count moves. If
    // it never moves, the count check below fails after three ticks.
    for (int k = 0; k < kAtOnceFrames && e->sceneLoads() == loads; ++k) {
      EXPECT_FALSE(overlayShown(*e)) << "frame " << k;
      e->tick(test::kFrame);
    }
    EXPECT_EQ(e->scene().name(), c.to);
    EXPECT_EQ(e->sceneLoads(), loads + 1);
  }
}

}  // namespace
}  // namespace kt

/*
 * Checks how the engine changes scenes: how names are matched, when the change happens, what is
 * cleared and what is carried over. loadScene() waits for the end of the frame, so tests tick
 * after it, whereas loadSceneNow() has done its work when it returns. An object passed to
 * keepAcrossScenes() outlives the change and is then found through the engine, not through the
 * current scene.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

// The save-manager pattern: the first one survives scene loads, later ones remove themselves.
class Keeper : public Behaviour {
  KT_BEHAVIOUR(Keeper)
 public:
  // A Handle rather than a raw pointer, so the test in awake() also succeeds once the kept object
  // has been destroyed. Being static, it outlives a test and has to be cleared before a scene is
  // built.
  static inline Handle<Keeper> instance;
  static inline int destroyed = 0;
  void awake() override {
    if (!instance) {
      instance = this;
      engine().keepAcrossScenes(gameObject());
    } else {
      // The removal waits for the frame to end, so the object is not destroyed while its own
      // awake() is running.
      scene().remove(gameObject());
    }
  }
  void onDestroy() override { ++destroyed; }
};

TEST(Scenes, LoadingMatchesNamesWithoutLetterCaseAtTheEndOfTheFrame) {
  auto e = test::makeEngine();
  int builds = 0;
  e->registerScene("DrivingGamePlay", [&](Scene& s) {
    ++builds;
    s.create("Road");
  });
  e->registerScene("MainMenu", [](Scene& s) { s.create("Menu"); });
  e->loadSceneNow("MainMenu");
  // All three spellings must reach the one registered scene, and loading the scene that is already
  // open builds it afresh, hence three builds.
  for (const char* name : {"DrivingGameplay", "DrivingGamePlay", "drivinggameplay"}) {
    EXPECT_TRUE(e->loadScene(name));
    // In the first round builds is still 0 and the old scene is MainMenu; in later rounds the old
    // scene is DrivingGamePlay itself.
    EXPECT_EQ(e->scene().name(), builds ? "DrivingGamePlay" : "MainMenu") << "not before the frame ends";
    e->tick(test::kFrame);
    EXPECT_EQ(e->scene().name(), "DrivingGamePlay");
    EXPECT_NE(e->scene().find("Road"), nullptr);
  }
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(e->scene().objectCount(), 1u) << "the old scene's objects are gone";
}

TEST(Scenes, UnknownNameLogsAnErrorAndTheSceneStays) {
  auto e = test::makeEngine();
  e->registerScene("RoomScene", [](Scene& s) { s.create("Bed"); });
  e->loadSceneNow("RoomScene");
  EXPECT_FALSE(e->loadScene("Games2D"));
  e->tick(test::kFrame);
  EXPECT_EQ(e->scene().name(), "RoomScene");
  EXPECT_NE(e->scene().find("Bed"), nullptr);
  // Stops the test here if the log is empty, because back() on an empty list is undefined.
  ASSERT_FALSE(e->log().lines().empty());
  EXPECT_EQ(e->log().lines().back().level, Log::Level::Error);
  EXPECT_NE(e->log().lines().back().text.find("Games2D"), std::string::npos);
}

TEST(Scenes, SurvivingObjectKeepsItsStateAndALaterDuplicateRemovesItself) {
  Keeper::instance = nullptr;
  Keeper::destroyed = 0;
  auto e = test::makeEngine();
  e->registerScene("Splash", [](Scene& s) { s.create("DataManagement").add<Keeper>(); });
  e->registerScene("Menu", [](Scene& s) { s.create("Button"); });
  e->loadSceneNow("Splash");
  Keeper* first = Keeper::instance.get();
  ASSERT_NE(first, nullptr);
  e->tick(test::kFrame);
  e->loadScene("Menu");
  e->tick(test::kFrame);
  EXPECT_EQ(Keeper::instance.get(), first);
  EXPECT_EQ(e->find("DataManagement"), &first->gameObject());
  EXPECT_TRUE(first->gameObject().survivesSceneLoad());
  e->loadScene("Splash");  // builds a second one
  e->tick(test::kFrame);
  // The first tick ends by building Splash again; this one gives the duplicate the frame in which
  // its queued removal is carried out.
  e->tick(test::kFrame);
  EXPECT_EQ(Keeper::instance.get(), first);
  EXPECT_EQ(Keeper::destroyed, 1);
  EXPECT_EQ(e->scene().find("DataManagement"), nullptr);
}

TEST(Scenes, ObjectsOfTheOldSceneAreDisabledThenRemoved) {
  // Declared before the engine, because locals are destroyed in reverse order and the behaviours
  // write here through a pointer.
  std::vector<std::string> ev;
  auto e = test::makeEngine();
  struct Watch : Behaviour {
    std::vector<std::string>* ev;
    std::string n;
    Watch(std::vector<std::string>* e, std::string name) : ev(e), n(std::move(name)) {}
    void onDisable() override { ev->push_back(n + ":disable"); }
    void onDestroy() override { ev->push_back(n + ":destroy"); }
  };
  e->registerScene("A", [&](Scene& s) {
    s.create("X").add<Watch>(&ev, "x");
    s.create("Y").add<Watch>(&ev, "y");
  });
  e->registerScene("B", [](Scene&) {});
  e->loadSceneNow("A");
  e->loadSceneNow("B");
  // Both objects are disabled before either is destroyed, and no tick is needed for it.
  EXPECT_EQ(ev, (std::vector<std::string>{"x:disable", "y:disable", "x:destroy", "y:destroy"}));
}

}  // namespace
}  // namespace kt

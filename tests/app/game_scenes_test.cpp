/*
 * Checks that the game's scenes register without name clashes and load, and that a clash is
 * reported while the earlier scene keeps the name.
 */
#include <gtest/gtest.h>

#include "app/game_scenes.h"
#include "platform/core/engine.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

TEST(GameScenes, EveryNameOnceAndLoadable) {
  auto e = test::makeEngine();
  std::string error;
  ASSERT_TRUE(registerGameScenes(*e, &error)) << error;
  EXPECT_TRUE(e->scenes().duplicates().empty());
  for (const std::string& name : e->scenes().names()) EXPECT_TRUE(e->loadSceneNow(name)) << name;
}

// Scene names match without regard to letter case, so "mainmenu" takes the menu's name.
TEST(GameScenes, ANameRegisteredTwiceIsAnErrorAtStartUp) {
  auto e = test::makeEngine();
  bool built = false;
  // Takes the name before the game registers its own scenes, so the clash comes from
  // registerGameScenes.
  EXPECT_TRUE(e->registerScene("mainmenu", [&](Scene&) { built = true; }));
  std::string error;
  EXPECT_FALSE(registerGameScenes(*e, &error));
  EXPECT_NE(error.find("\"MainMenu\" is registered twice"), std::string::npos) << error;
  EXPECT_TRUE(e->log().contains("Scene \"MainMenu\" is registered twice (the first is \"mainmenu\")"));
  // Loading by the game's spelling still runs the test's builder, which sets built.
  e->loadSceneNow("MainMenu");
  EXPECT_TRUE(built) << "the first registration stays";
}

}  // namespace
}  // namespace kt

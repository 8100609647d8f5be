#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"
#include "shell/final_main_menu.h"
#include "shell/keys.h"
#include "tests/shell/shell_fixture.h"

namespace kt {
namespace {

struct MainMenu : ::testing::Test {
  test::ShellGame g;
  FinalMainMenu* menu() { return g.e->scene().findBehaviour<FinalMainMenu>(); }
  std::string soundPicture() { return g.e->find("Canvas/SoundButton/Picture")->get<Image>()->sprite.name; }
  void open() {
    FinalMainMenu::isfirsttimeplay = false;
    g.e->loadSceneNow("Splash");
    test::runSeconds(*g.e, 3.2);
    ASSERT_EQ(g.e->scene().name(), "MainMenu");
  }
};

TEST_F(MainMenu, FirstRunShowsNoCoinsAndSoundOn) {
  open();
  EXPECT_EQ(g.e->find("Canvas/CoinsPanel/CoinsTxt")->get<Text>()->text, "0");
  EXPECT_EQ(soundPicture(), "SoundOn");
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 1);
  EXPECT_FALSE(menu()->loadigImg->activeSelf());
}

TEST_F(MainMenu, MuteFromAnEarlierRunAndUnmuting) {
  g.e->prefs().setInt(keys::kSound, 1);
  g.e->prefs().setInt(keys::kCoins, 1250);
  g.restart();
  open();
  EXPECT_EQ(soundPicture(), "SoundOff");
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 0);
  EXPECT_EQ(g.e->find("Canvas/CoinsPanel/CoinsTxt")->get<Text>()->text, "1250");
  g.tap("Canvas/SoundButton");
  EXPECT_EQ(soundPicture(), "SoundOn");
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 1);
  EXPECT_EQ(g.e->prefs().getInt(keys::kSound), 0);
  bool clicked = false;
  for (auto& p : g.e->audioRecord().played()) clicked |= p.clip == "click";
  EXPECT_TRUE(clicked);
}

TEST_F(MainMenu, PlayIsSilentBehindTheOverlayThenOpensTheRoom) {
  open();
  g.tap("Canvas/PlayButton");
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 0);
  EXPECT_TRUE(menu()->loadigImg->activeInHierarchy());
  EXPECT_TRUE(FinalMainMenu::isfirsttimeplay);
  test::runSeconds(*g.e, 1.8);
  EXPECT_EQ(g.e->scene().name(), "MainMenu");
  test::runSeconds(*g.e, 0.3);
  EXPECT_EQ(g.e->scene().name(), "RoomScene");
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 1);
}

TEST_F(MainMenu, PausedScreenStillLeavesTwoSecondsLater) {
  open();
  g.e->setTimeScale(0);
  menu()->Play();
  EXPECT_FLOAT_EQ(g.e->timeScale(), 1);
  test::runSeconds(*g.e, 2.1);
  EXPECT_EQ(g.e->scene().name(), "RoomScene");
}

}  // namespace
}  // namespace kt

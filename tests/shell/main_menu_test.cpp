/*
 * Runs the splash and main menu inside a simulated game and checks what shows on screen, what
 * sounds and what is stored. Some tests go through open(), where the splash moves on to the menu
 * by itself; others load a scene directly and tick a frame so its start code has run. Input is
 * given as taps on object paths, and time passes only through the simulated frames. Preferences
 * survive g.restart(), which is how an earlier run is imitated.
 */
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
  // The flag is static, so a Play in an earlier test would leave it true; it is cleared before the
  // splash loads. A failed ASSERT here returns from open() alone, and the calling test carries on.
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
  // The stored value is a mute flag: 1 means sound off, 0 means sound on.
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
  // 1.8 s and then 0.3 s bracket the two-second wait: still the menu at 1.8, the room by 2.1.
  test::runSeconds(*g.e, 1.8);
  EXPECT_EQ(g.e->scene().name(), "MainMenu");
  test::runSeconds(*g.e, 0.3);
  EXPECT_EQ(g.e->scene().name(), "RoomScene");
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 1);
}

TEST_F(MainMenu, PausedScreenStillLeavesTwoSecondsLater) {
  open();
  // At time scale 0 a wait counted in game time would never end, so Play has to put the scale back
  // to 1.
  g.e->setTimeScale(0);
  menu()->Play();
  EXPECT_FLOAT_EQ(g.e->timeScale(), 1);
  test::runSeconds(*g.e, 2.1);
  EXPECT_EQ(g.e->scene().name(), "RoomScene");
}


// The parent's switch is a master mute: it holds in the room, whose start sets the global
// volume to 1, and after a restart.
TEST_F(MainMenu, TheMuteSwitchHoldsThroughTheRoomAndARestart) {
  open();
  g.tap("Canvas/SoundButton");
  EXPECT_TRUE(g.e->masterMute());
  g.tap("Canvas/PlayButton");
  test::runSeconds(*g.e, 2.1);
  ASSERT_EQ(g.e->scene().name(), "RoomScene");
  EXPECT_FLOAT_EQ(g.e->globalVolume(), 1) << "the room's own volume write stays";
  EXPECT_TRUE(g.e->masterMute());
  test::runSeconds(*g.e, 1);
  EXPECT_TRUE(g.e->audioRecord().saidMuted().back()) << "the story is read into silence";
  g.restart();
  EXPECT_TRUE(g.e->masterMute());
  open();
  g.tap("Canvas/SoundButton");
  EXPECT_FALSE(g.e->masterMute());
}

// Music plays at the source's full volume: the loops are levelled under speech already.
TEST_F(MainMenu, MusicSourcesPlayAtFullVolume) {
  for (const char* scene : {"MainMenu", "RoomScene"}) {
    g.e->loadSceneNow(scene);
    g.e->tick(test::kFrame);
    GameObject* music = g.e->find("Music");
    ASSERT_NE(music, nullptr) << scene;
    EXPECT_FLOAT_EQ(music->get<AudioSource>()->volume, 1) << scene;
  }
}

TEST_F(MainMenu, TheSplashGreetsWithAJingleAndABouncingTitle) {
  g.e->loadSceneNow("Splash");
  g.e->tick(test::kFrame);
  bool jingle = false;
  for (auto& p : g.e->audioRecord().played()) jingle |= p.clip == "jingle";
  EXPECT_TRUE(jingle);
  // The scale is read one frame in, while the title is still growing; a second later it must have
  // settled at exactly 1.
  float early = g.e->find("Canvas/Background/Title")->transform().localScale.x;
  test::runSeconds(*g.e, 1);
  EXPECT_LT(early, 0.5f);
  EXPECT_FLOAT_EQ(g.e->find("Canvas/Background/Title")->transform().localScale.x, 1);
}

}  // namespace
}  // namespace kt

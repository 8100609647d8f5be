#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"
#include "shell/final_main_menu.h"
#include "shell/keys.h"
#include "shell/parental_gate.h"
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

TEST_F(MainMenu, LinksOutOpenOnlyAfterAGrownUpAnswersTheGate) {
  open();
  auto* gate = menu()->gate.get();
  struct Case { const char* button; const char* expected; };
  for (Case c : {Case{"Canvas/RateUsButton", "details?id=org.kidstown.game"}, Case{"Canvas/MoreAppsButton", "dev?id="},
                 Case{"Canvas/PrivacyButton", "privacy"}}) {
    std::size_t before = g.e->app().openedUrls().size();
    g.tap(c.button);
    ASSERT_TRUE(gate->gameObject().activeInHierarchy()) << c.button;
    EXPECT_EQ(g.e->app().openedUrls().size(), before) << "nothing opens before the answer";
    g.tap("Canvas/ParentalGate/Shade/Card/Answer" + std::to_string((gate->correctIndex + 1) % 3));
    EXPECT_FALSE(gate->gameObject().activeInHierarchy());
    EXPECT_EQ(g.e->app().openedUrls().size(), before) << "a wrong answer opens nothing";
    g.tap(c.button);
    g.tap("Canvas/ParentalGate/Shade/Card/Answer" + std::to_string(gate->correctIndex));
    ASSERT_EQ(g.e->app().openedUrls().size(), before + 1);
    EXPECT_NE(g.e->app().openedUrls().back().find(c.expected), std::string::npos);
  }
}

}  // namespace
}  // namespace kt

#include <gtest/gtest.h>

#include "town/games2d_controller.h"
#include "tests/ads/scripted_ad_network.h"
#include "tests/town/indoor_fixture.h"

namespace kt {
namespace {

constexpr const char* kGrid = "Canvas/Games/";

struct Hub : ::testing::Test {
  test::IndoorGame t;
  Games2dController* hub = nullptr;

  void open() {
    t.open("Games2D");
    hub = t.e().scene().findBehaviour<Games2dController>();
    ASSERT_NE(hub, nullptr);
  }
  void tap(const std::string& path) { t.g.tap(path); }
  bool lockShown(std::size_t entry) { return hub->coinImg.at(entry)->activeSelf(); }
  bool shown(const char* path) {
    GameObject* o = t.e().find(path);
    return o && o->activeInHierarchy();
  }
  std::string text(const char* path) { return t.e().find(path)->get<Text>()->text; }
  bool asked(const std::string& scene) { return t.e().log().contains("Scene \"" + scene + "\" cannot be loaded"); }
};

TEST_F(Hub, SpellingOpensAtOnceWithNoCoinsAndLockedGamesShowTheirLocks) {
  open();
  EXPECT_EQ(hub->gameNames.size(), 8u);
  for (std::size_t k = 0; k < 7; ++k) EXPECT_TRUE(lockShown(k)) << k;
  EXPECT_FALSE(shown("Canvas/UnlockLvlPanel"));
  EXPECT_FALSE(shown("Canvas/CoinWarningPanel"));
  EXPECT_EQ(text("Canvas/Coins/CoinsTxt"), "0");
  tap(std::string(kGrid) + "SpellButton");
  EXPECT_TRUE(hub->loadigImg->activeSelf());
  EXPECT_FLOAT_EQ(t.e().globalVolume(), 0);
  test::runSeconds(t.e(), 2.1);
  EXPECT_TRUE(asked("GamePlay 1"));
  // Until the game exists the hub stays, overlay gone, sound back, and the buttons work again.
  EXPECT_EQ(t.e().scene().name(), "Games2D");
  EXPECT_FALSE(hub->loadigImg->activeSelf());
  EXPECT_FLOAT_EQ(t.e().globalVolume(), 1);
  tap("Canvas/BackButton");
  test::runSeconds(t.e(), 2.1);
  EXPECT_EQ(t.e().scene().name(), "VideoGameCentre");
}

// Exactly the price: the offer, one charge however often Yes is pressed, the lock gone on the
// next frame, the others untouched in the file, and still open after a restart.
TEST_F(Hub, UnlockWithExactlyThePriceChargesOnceAndLasts) {
  open();
  t.writeSave({false, false, false, true, false, false, false, false, true, false});
  t.restart();
  open();
  const int price = hub->coinsForLevels.at(5);
  t.setCoins(price);
  tap(std::string(kGrid) + "JigsawButton");
  ASSERT_TRUE(shown("Canvas/UnlockLvlPanel"));
  EXPECT_EQ(text("Canvas/UnlockLvlPanel/Card/Price"), std::to_string(price) + " COINS");
  EXPECT_EQ(t.e().audioRecord().said().back(), "Open this game for " + std::to_string(price) + " coins? Tap the green tick!");
  EXPECT_EQ(t.coins(), price) << "nothing taken before the confirm";
  tap("Canvas/UnlockLvlPanel/Card/YesButton");
  EXPECT_EQ(t.coins(), 0);
  EXPECT_FALSE(lockShown(5));
  hub->UnlockAndOpenLevel();  // a second press in the wait
  t.e().tick(test::kFrame);
  EXPECT_EQ(t.coins(), 0) << "charged twice";
  EXPECT_EQ(t.saved(), (std::vector<bool>{false, false, false, true, false, true, false, false, true, false}));
  for (std::size_t k : {0u, 1u, 2u, 4u, 6u}) EXPECT_TRUE(lockShown(k)) << k;
  EXPECT_FALSE(lockShown(3));
  test::runSeconds(t.e(), 2.1);
  EXPECT_TRUE(asked("JigsawMainMenu"));

  t.restart();
  open();
  EXPECT_FALSE(lockShown(5));
  tap(std::string(kGrid) + "JigsawButton");
  EXPECT_FALSE(shown("Canvas/UnlockLvlPanel")) << "bought games open without asking";
  EXPECT_TRUE(hub->loadigImg->activeSelf());
}

TEST_F(Hub, TooFewCoinsWarnsAndAFinishedVideoAddsTwoHundredOnTheNextFrame) {
  test::ScriptedAdNetwork* net = nullptr;
  t.g.network = [&net] {
    auto n = std::make_unique<test::ScriptedAdNetwork>();
    net = n.get();
    return n;
  };
  t.restart();
  open();
  test::runFrames(t.e(), 3);  // the ad service starts and loads a video
  t.setCoins(10);
  tap(std::string(kGrid) + "CountButton");
  ASSERT_TRUE(shown("Canvas/CoinWarningPanel"));
  EXPECT_FALSE(shown("Canvas/UnlockLvlPanel"));
  EXPECT_EQ(t.e().audioRecord().said().back(),
            "You need more coins for this game. Watch a video to get 200 coins!");
  EXPECT_EQ(t.coins(), 10);
  Vec2 p = t.e().find("Canvas/CoinWarningPanel/Card/WatchButton")->get<RectTransform>()->screenRect().center();
  t.e().input().pointerDown(p);
  t.e().tick(test::kFrame);
  t.e().input().pointerUp(p);
  t.e().tick(test::kFrame);
  t.e().tick(test::kFrame);
  ASSERT_NE(net, nullptr);
  net->grantReward(200);
  net->closeShown();
  EXPECT_EQ(t.coins(), 10) << "nothing before the reward event";
  t.e().tick(test::kFrame);
  EXPECT_EQ(t.coins(), 210);
  t.e().tick(test::kFrame);
  EXPECT_EQ(text("Canvas/Coins/CoinsTxt"), "210");
  EXPECT_TRUE(shown("Canvas/CoinWarningPanel")) << "the warning stays until closed";
  tap("Canvas/CoinWarningPanel/Card/LaterButton");
  EXPECT_FALSE(shown("Canvas/CoinWarningPanel"));
  // Gone from the screen, the hub hears no more rewards.
  std::size_t listening = AdManager::Instance()->rewardListenerCount();
  hub->gameObject().setActive(false);
  EXPECT_EQ(AdManager::Instance()->rewardListenerCount(), listening - 1);
  AdManager::Instance()->ShowRewardedAd();
  EXPECT_EQ(t.coins(), 210);
}

// A save file that cannot be read, holds no list or a short one: the hub opens, shows locks
// from what it has (never past the list), and an unreadable file is replaced by the starting record.
TEST_F(Hub, OpensOverADamagedNullOrShortSaveFile) {
  struct Case { const char* what; std::function<void(test::IndoorGame&)> write; bool firstOpen; std::size_t savedAfter; };
  for (const Case& c : {Case{"damaged", [](test::IndoorGame& g) { g.writeBytes("not a save file at all"); }, false, 10},
                        Case{"null list", [](test::IndoorGame& g) {
                               std::string e;
                               saveSaveFile(g.savePath(), SaveRecord{std::nullopt}, e);
                             }, false, 0},
                        Case{"short list", [](test::IndoorGame& g) { g.writeSave({true, false}); }, true, 2}}) {
    SCOPED_TRACE(c.what);
    test::IndoorGame fresh;
    c.write(fresh);
    fresh.open("Games2D");
    auto* h = fresh.e().scene().findBehaviour<Games2dController>();
    ASSERT_NE(h, nullptr);
    test::runSeconds(fresh.e(), 0.5);
    EXPECT_EQ(!h->coinImg[0]->activeSelf(), c.firstOpen);
    for (std::size_t k = 1; k < 7; ++k) EXPECT_TRUE(h->coinImg[k]->activeSelf()) << k;
    // An unreadable file is replaced by the starting record; a readable one is left as it is.
    EXPECT_EQ(fresh.saved().size(), c.savedAfter);
  }
}

TEST_F(Hub, AFailedSaveTakesNoCoinsAndKeepsTheGameLocked) {
  open();
  t.setCoins(500);
  tap(std::string(kGrid) + "MatchButton");
  ASSERT_TRUE(shown("Canvas/UnlockLvlPanel"));
  // The save file's place is taken by a folder: saving cannot succeed.
  std::filesystem::remove(t.savePath());
  std::filesystem::create_directories(t.savePath() / "blocked");
  tap("Canvas/UnlockLvlPanel/Card/YesButton");
  EXPECT_EQ(t.coins(), 500);
  EXPECT_TRUE(lockShown(1));
  EXPECT_FALSE(hub->loadigImg->activeSelf());
  EXPECT_TRUE(t.e().log().contains("was not saved; no coins were taken"));
  test::runSeconds(t.e(), 2.5);
  EXPECT_FALSE(asked("GamePlay"));
  EXPECT_EQ(t.e().scene().name(), "Games2D");
}

// The offer covers the other games; confirming loads the game it was shown for, even when
// another game was asked for by name in between.
TEST_F(Hub, TheOfferLoadsTheGameItWasShownFor) {
  open();
  t.setCoins(1000);
  tap(std::string(kGrid) + "CountButton");
  ASSERT_TRUE(shown("Canvas/UnlockLvlPanel"));
  tap(std::string(kGrid) + "AlphabetButton");  // under the offer: nothing
  EXPECT_EQ(hub->nameOfGame, "CountingGamePlay");
  hub->HideLvlUnlockPanel();
  hub->UnlockAndOpenLevel();  // a closed offer charges nothing
  EXPECT_EQ(t.coins(), 1000);
  tap(std::string(kGrid) + "CountButton");
  hub->nameOfGame = "JigsawMainMenu";  // whatever was set last
  tap("Canvas/UnlockLvlPanel/Card/YesButton");
  EXPECT_EQ(t.coins(), 1000 - hub->coinsForLevels[0]);
  test::runSeconds(t.e(), 2.1);
  EXPECT_TRUE(asked("CountingGamePlay"));
  EXPECT_FALSE(asked("JigsawMainMenu"));
  EXPECT_EQ(t.saved()[0], true);
  EXPECT_EQ(t.saved()[5], false);
}

TEST_F(Hub, GameNamesMapToTheirProgressEntries) {
  open();
  struct Row { const char* scene; int entry; };
  for (Row r : {Row{"GamePlay 1", -1}, Row{"CountingGamePlay", 0}, Row{"GamePlay", 1}, Row{"AlphaMainMenu", 2},
                Row{"CountingGamePlay1", 3}, Row{"CountingGamePlay2", 4}, Row{"JigsawMainMenu", 5},
                Row{"CountingGamePlay3", 6}, Row{"NoSuchGame", 6}, Row{"", 6}})
    EXPECT_EQ(hub->entryOf(r.scene), r.entry) << r.scene;
}

}  // namespace
}  // namespace kt

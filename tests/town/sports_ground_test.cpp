// The sports ground through the real scene: the walking figure's zones, the play panel, the
// coin unlock with its mended faults, the coin warning and the rewarded video.
#include <fstream>

#include "ads/ad_manager.h"
#include "platform/world/third_person.h"
#include "progress/data_management.h"
#include "tests/town/town_fixture.h"
#include "town/own_character_controller.h"

namespace kt {
namespace {

using test::Route;
using test::TownGame;
constexpr Route kOnGround{.inGround = true, .toGround = 1};
// The kart row's price must stay at 500 for these tests: one of them also expects the literal "500
// COINS" on the offer card, so a new price means changing both.
constexpr int kKartPrice = 500;

// A game already open on the sports ground, with t pointing at that scene's controller. After a
// restart or another open, use the controller that open returns, because t still points at the
// earlier one.
struct Ground : TownGame {
  DrivingGameController* t = nullptr;
  explicit Ground(int coins = 0) {
    // Coins go in before the scene opens, since the panel's coinsTxt is filled once at the start
    // and would otherwise show an older total.
    e->prefs().setInt(keys::kCoins, coins);
    t = &open(kOnGround);
  }
  void walkInto(const char* tag) {
    GameObject* zone = e->find(std::string("SportsGround/GameZones/Zone_") + tag);
    // A fatal assertion in a helper leaves only the helper; the test that called it goes on.
    ASSERT_NE(zone, nullptr) << tag;
    t->thirdPerson->get<ThirdPersonCharacter>()->teleport(zone->transform().position());
    // The teleport only moves the figure; the frames that follow let the zone notice it and the
    // panel open.
    test::runFrames(*e, 3);
  }
  // Walks on in small steps, a few frames each, as a child would.
  void walkOn(const char* tag) {
    GameObject* zone = e->find(std::string("SportsGround/GameZones/Zone_") + tag);
    ASSERT_NE(zone, nullptr) << tag;
    auto* walker = t->thirdPerson->get<ThirdPersonCharacter>();
    // Both ends are fixed before the loop, so the steps are equal twentieths of the way and the
    // last, 20/20, lands on the zone's centre.
    Vec3 from = t->thirdPerson->transform().position(), to = zone->transform().position();
    for (int i = 1; i <= 20; ++i) {
      walker->teleport(from + (to - from) * (static_cast<float>(i) / 20));
      test::runFrames(*e, 2);
    }
  }
  void walkOut() {
    t->thirdPerson->get<ThirdPersonCharacter>()->teleport(town::at(town::kWalkerStart));
    test::runFrames(*e, 3);
  }
  // Gives the lowest page that is showing, or -1 when none is, so a test comparing page numbers
  // also fails on a closed panel.
  int shownPage() {
    for (std::size_t i = 0; i < t->description.size(); ++i)
      if (shown(t->description[i])) return static_cast<int>(i);
    return -1;
  }
  PlayerData saved() { return *DataManagement::instance()->Load(); }
};

TEST(SportsGround, EachZoneOpensItsPageAndFromKartStraightIntoBicycle) {
  Ground g;
  struct Case { const char* tag; int page; const char* scene; };
  for (Case c : {Case{"cycle", 1, "BicycleRiding"}, Case{"kart", 2, "KartDrive"}, Case{"run", 3, "RunRace"},
                 Case{"football", 4, "FootBallGamePlay"}}) {
    g.walkInto(c.tag);
    EXPECT_TRUE(g.shown(g.t->playPanel)) << c.tag;
    EXPECT_EQ(g.shownPage(), c.page) << c.tag;
    EXPECT_EQ(g.t->levelName, c.scene);
    g.walkOut();
    EXPECT_FALSE(g.shown(g.t->playPanel)) << c.tag;
  }
  // There is no walkOut between the two zones, so leaving the kart zone must not close or
  // overwrite the page the bicycle zone opens.
  g.walkInto("kart");
  g.walkOn("cycle");
  EXPECT_TRUE(g.shown(g.t->playPanel));
  EXPECT_EQ(g.shownPage(), 1);
  EXPECT_EQ(g.t->levelName, "BicycleRiding");
}

TEST(SportsGround, LocksAndThePlayPanelSayWhatToDo) {
  Ground g;
  EXPECT_TRUE(g.shown(g.t->lockObj[0]));
  EXPECT_TRUE(g.shown(g.t->lockObj[1]));
  EXPECT_TRUE(g.shown(g.t->lockObj[2]));
  EXPECT_EQ(g.e->find("SportsGround/Sign_run/Lock"), nullptr) << "the running race has no lock";
  g.walkInto("kart");
  EXPECT_EQ(g.e->audioRecord().said().back(), "Kart race! Race the karts to the finish.");
}

TEST(SportsGround, BuyingTheKartRaceWithExactlyItsPrice) {
  // The lowest total that may buy: 500 coins against a price of 500 gives the offer, while the
  // warning test starts with 499.
  Ground g(kKartPrice);
  g.walkInto("kart");
  g.tap("Canvas/PlayPanel/Card/PlayButton");
  ASSERT_TRUE(g.shown(g.t->unlockLvlPanel)) << "the offer, not the warning";
  EXPECT_EQ(g.t->unlockLvlPanel->child(0)->child(1)->get<Text>()->text, "500 COINS");
  // A double tap on the confirm charges once.
  g.t->UnlockAndOpenLevel();
  g.t->UnlockAndOpenLevel();
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 0);
  EXPECT_TRUE(g.saved().isUnlocked(level::kKart));
  // The sign's lock is checked a frame after the purchase, once the controller has had an update
  // to follow the new record.
  g.e->tick(test::kFrame);
  EXPECT_FALSE(g.shown(g.t->lockObj[1]));
  EXPECT_TRUE(g.shown(g.t->lockObj[0]));
  // The kart race opens.
  test::runSeconds(*g.e, 2.2);
  EXPECT_EQ(g.e->scene().name(), "KartDrive");
  // After a restart the kart race opens at once: no offer, no payment.
  g.restart();
  // With no coins, a game still counted as locked would bring up the warning instead of loading.
  g.e->prefs().setInt(keys::kCoins, 0);
  auto& again = g.open(kOnGround);
  EXPECT_FALSE(g.shown(again.lockObj[1]));
  again.ActivatePlayPanel("KartDrive");
  again.OpenGameScene();
  EXPECT_FALSE(g.shown(again.unlockLvlPanel));
  EXPECT_FALSE(g.shown(again.coinsWrningPanel));
  EXPECT_TRUE(g.shown(again.loadingInGround));
}

TEST(SportsGround, TheOfferOpensTheGameItWasMadeFor) {
  Ground g(2000);
  g.walkInto("kart");
  g.t->OpenGameScene();
  ASSERT_TRUE(g.shown(g.t->unlockLvlPanel));
  // Walking on into the bicycle zone with the offer up: the panel changes, the offer stays.
  g.walkOut();
  EXPECT_TRUE(g.shown(g.t->unlockLvlPanel));
  g.walkInto("cycle");
  g.t->UnlockAndOpenLevel();
  // 2000 - 500 = 1500: the kart's price is taken although the figure now stands in the bicycle
  // zone.
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 2000 - kKartPrice);
  EXPECT_TRUE(g.saved().isUnlocked(level::kKart));
  EXPECT_FALSE(g.saved().isUnlocked(level::kBicycle));
  test::runSeconds(*g.e, 2.2);
  EXPECT_EQ(g.e->scene().name(), "KartDrive");
}

TEST(SportsGround, AFailedSaveTakesNoCoins) {
  Ground g(kKartPrice);
  g.walkInto("kart");
  g.t->OpenGameScene();
  // The path changes only after the offer is up, so the record loads normally and just the save
  // fails, its folder not existing.
  DataManagement::instance()->path = g.dir / "no-such-folder" / "save.txt";
  g.t->UnlockAndOpenLevel();
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), kKartPrice);
  // The controller's own copy must stay locked too, or the lock would vanish on the next frame for
  // a game nobody paid for.
  EXPECT_FALSE(g.t->data.isUnlocked(level::kKart));
  EXPECT_FALSE(g.shown(g.t->loadingInGround));
  g.e->tick(test::kFrame);
  EXPECT_TRUE(g.shown(g.t->lockObj[1]));
}

TEST(SportsGround, TooFewCoinsWarnsAndARewardedVideoAddsTwoHundred) {
  Ground g(kKartPrice - 1);
  g.walkInto("kart");
  g.t->OpenGameScene();
  EXPECT_TRUE(g.shown(g.t->coinsWrningPanel));
  EXPECT_FALSE(g.shown(g.t->unlockLvlPanel));
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), kKartPrice - 1);
  std::string coinsTxt = g.t->coinsTxt->get<Text>()->text;
  // Raising the event directly stands in for a watched video, so no ad network is needed.
  AdManager::Instance()->onRewardedAdComplete.raise();
  g.e->tick(test::kFrame);
  // 499 + 200 = 699, written here as 500 + 199.
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), kKartPrice + 199);
  EXPECT_EQ(g.t->coinsMainTxt->get<Text>()->text, std::to_string(kKartPrice + 199));
  EXPECT_EQ(g.t->coinsTxt->get<Text>()->text, coinsTxt) << "set once, when the screen started";
  // Hidden, the controller hears no more rewards.
  g.t->gameObject().setActive(false);
  AdManager::Instance()->onRewardedAdComplete.raise();
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), kKartPrice + 199);
}

TEST(SportsGround, PlayAfterPauseLeavesWithTimeRunning) {
  Ground g;
  // The running race has no lock, so play goes straight to loading even with no coins.
  g.walkInto("run");
  g.t->GroundPause();
  EXPECT_EQ(g.e->timeScale(), 0);
  g.t->OpenGameScene();
  // Time has to run again before the scene changes, or the race would open with its clock stopped.
  EXPECT_EQ(g.e->timeScale(), 1);
  test::runSeconds(*g.e, 2.2);
  EXPECT_EQ(g.e->scene().name(), "RunRace");
}

TEST(SportsGround, AJumpObstacleTripsTheFigureForASecond) {
  Ground g;
  auto* anim = g.t->thirdPerson->get<Animator>();
  // The collision is handed over directly, so the test does not depend on steering the figure into
  // the hurdle.
  g.t->thirdPerson->get<OwnCharacterController>()->onCollisionEnter(*g.e->find("SportsGround/Hurdle"));
  EXPECT_TRUE(anim->getBool("isfalling"));
  test::runSeconds(*g.e, 1.1);
  EXPECT_FALSE(anim->getBool("isfalling"));
}

// No record, a short list or a file that cannot be read: the locks read the starting record
// and nothing reads past the list.
TEST(SportsGround, ADamagedOrShortSaveFileNeverReadsPastTheList) {
  for (const char* content : {"not a save file", ""}) {
    TownGame g;
    auto path = DataManagement::instance()->path;
    { std::ofstream(path, std::ios::binary) << content; }
    // Starting again may replace the unreadable file with a good record, so the same bytes are
    // written once more before the scene opens.
    g.restart();
    { std::ofstream(DataManagement::instance()->path, std::ios::binary) << content; }
    g.e->prefs().setInt(keys::kCoins, 0);
    auto& t = g.open(kOnGround);
    test::runFrames(*g.e, 3);
    EXPECT_TRUE(g.shown(t.lockObj[1])) << content;
    EXPECT_GE(t.data.levels.size(), level::kCount);
  }
  TownGame g;
  auto& t = g.open(kOnGround);
  // Only entries 0 and 1 remain, so the third lock's entry lies past the end; a missing entry must
  // count as locked.
  t.data.levels.resize(2);  // a record shorter than the town's locks
  test::runFrames(*g.e, 3);
  EXPECT_TRUE(g.shown(t.lockObj[2]));
}

}  // namespace
}  // namespace kt

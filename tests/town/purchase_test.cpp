// A game bought on the sports ground whose scene cannot be loaded: the coins go once, the game
// stays bought, the offer closes, and the next tap opens it without paying.
#include "platform/world/third_person.h"
#include "progress/data_management.h"
#include "tests/town/town_fixture.h"

namespace kt {
namespace {

TEST(SportsGroundPurchase, AGameThatDoesNotOpenStaysBoughtAndItsOfferCloses) {
  test::TownGame g;
  // The kart race's scene goes missing: its loads are sent to a name nothing has.
  g.e->setSceneRedirect([](std::string_view name) { return std::string(name == "KartDrive" ? "NoKartDrive" : ""); });
  g.e->prefs().setInt(keys::kCoins, 900);
  auto& t = g.open({.inGround = true, .toGround = 1});
  const int price = t.energyPerGame.at(1);
  GameObject* zone = g.e->find("SportsGround/GameZones/Zone_kart");
  ASSERT_NE(zone, nullptr);
  t.thirdPerson->get<ThirdPersonCharacter>()->teleport(zone->transform().position());
  test::runFrames(*g.e, 3);
  g.tap("Canvas/PlayPanel/Card/PlayButton");
  ASSERT_TRUE(g.shown(t.unlockLvlPanel));
  g.tap("Canvas/UnlockLvlPanel/Card/UnlockButton");
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 900 - price);
  test::runSeconds(*g.e, 2.2);
  ASSERT_TRUE(g.e->log().contains("Scene \"NoKartDrive\" cannot be loaded"));
  EXPECT_FALSE(g.shown(t.unlockLvlPanel)) << "the offer stayed up after the failed load";
  EXPECT_FALSE(g.shown(t.loadingInGround));
  EXPECT_TRUE(DataManagement::instance()->Load()->isUnlocked(level::kKart));
  EXPECT_FALSE(g.shown(t.lockObj[1]));
  // The figure still stands in the zone: play again opens the game, with no offer and no charge.
  g.e->setSceneRedirect(nullptr);
  t.ActivatePlayPanel("KartDrive");
  g.tap("Canvas/PlayPanel/Card/PlayButton");
  EXPECT_FALSE(g.shown(t.unlockLvlPanel));
  EXPECT_TRUE(g.shown(t.loadingInGround));
  test::runSeconds(*g.e, 2.2);
  EXPECT_EQ(g.e->scene().name(), "KartDrive");
  EXPECT_EQ(g.e->prefs().getInt(keys::kCoins), 900 - price);
}

}  // namespace
}  // namespace kt

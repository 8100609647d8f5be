// A game bought in the hub whose scene cannot be loaded: bought once, its offer closed, and
// the next tap opens it without paying.
#include <gtest/gtest.h>

#include "tests/town/indoor_fixture.h"
#include "town/games2d_controller.h"

namespace kt {
namespace {

TEST(HubPurchase, AGameThatDoesNotOpenStaysBoughtAndItsOfferCloses) {
  test::IndoorGame t;
  t.open("Games2D");
  auto* hub = t.e().scene().findBehaviour<Games2dController>();
  ASSERT_NE(hub, nullptr);
  const int price = hub->coinsForLevels.at(0);
  t.setCoins(price + 5);
  t.g.tap("Canvas/Games/CountButton");
  ASSERT_TRUE(t.e().find("Canvas/UnlockLvlPanel")->activeInHierarchy());
  t.g.tap("Canvas/UnlockLvlPanel/Card/YesButton");
  test::runSeconds(t.e(), 2.1);
  ASSERT_TRUE(t.e().log().contains("Scene \"CountingGamePlay\" cannot be loaded"));
  EXPECT_FALSE(t.e().find("Canvas/UnlockLvlPanel")->activeInHierarchy());
  EXPECT_EQ(t.coins(), 5);
  EXPECT_TRUE(t.saved().at(0));
  t.g.tap("Canvas/Games/CountButton");
  EXPECT_FALSE(t.e().find("Canvas/UnlockLvlPanel")->activeInHierarchy());
  EXPECT_TRUE(hub->loadigImg->activeSelf());
  EXPECT_EQ(t.coins(), 5);
}

}  // namespace
}  // namespace kt

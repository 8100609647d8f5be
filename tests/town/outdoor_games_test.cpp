// The sports ground is built from the outdoor games' table: each row's zone, sign, lock, price,
// play-panel page and prompt, and what play does with it.
#include "platform/core/renderables.h"
#include "platform/world/third_person.h"
#include "tests/town/town_fixture.h"
#include "town/outdoor_games.h"

namespace kt {
namespace {

TEST(OutdoorGames, EachRowIsItsZoneSignLockPriceAndPage) {
  test::TownGame g;
  g.e->prefs().setInt(keys::kCoins, 0);
  auto* t = &g.open({.inGround = true, .toGround = 1});
  for (const OutdoorGame& row : kOutdoorGames) {
    SCOPED_TRACE(row.scene);
    GameObject* zone = g.e->find(std::string("SportsGround/GameZones/Zone_") + row.zone);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->tag, row.zone);
    GameObject* sign = g.e->find(std::string("SportsGround/Sign_") + row.zone);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->child(2)->get<SpriteRenderer>()->sprite.emoji, row.picture);
    GameObject* lock = g.e->find(std::string("SportsGround/Sign_") + row.zone + "/Lock");
    EXPECT_EQ(lock != nullptr, row.entry >= 0);
    if (row.entry >= 0) {
      const auto guarded = static_cast<std::size_t>(row.entry - kFirstGuardedEntry);
      EXPECT_EQ(t->lockObj.at(guarded).get(), lock);
      EXPECT_EQ(t->energyPerGame.at(guarded), row.price);
    }
    // Into the zone: its page and its prompt; play with no coins warns for a locked game only.
    t->thirdPerson->get<ThirdPersonCharacter>()->teleport(zone->transform().position());
    test::runFrames(*g.e, 3);
    ASSERT_TRUE(g.shown(t->description.at(static_cast<std::size_t>(row.page))));
    EXPECT_EQ(t->description[static_cast<std::size_t>(row.page)]->child(0)->get<Text>()->text, row.title);
    EXPECT_EQ(g.e->audioRecord().said().back(), row.prompt);
    t->OpenGameScene();
    EXPECT_EQ(g.shown(t->coinsWrningPanel), row.entry >= 0);
    EXPECT_EQ(g.shown(t->loadingInGround), row.entry < 0);
    t->Later();
    if (row.entry >= 0) {
      EXPECT_EQ(t->lvlNumber, row.entry);
    }
    test::runSeconds(*g.e, 2.2);
    // A game that is built loads; one that is not yet leaves the child on the ground.
    if (g.e->scene().name() == row.scene) t = &g.open({.inGround = true, .toGround = 1});
  }
}

}  // namespace
}  // namespace kt

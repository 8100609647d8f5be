// The town's stories where no walk comes before the drive, and the end of the arrival walk.
#include "tests/town/town_fixture.h"

namespace kt {
namespace {

using test::TownGame;

// On the drive home there is no walk to skip: no Skip on screen, and the operation itself
// leaves the drive as it is.
TEST(TownStories, TheDriveHomeHasNoSkip) {
  for (int sceneNum : {2, 3}) {
    TownGame g;
    auto& t = g.open({.sceneNum = sceneNum});
    test::runFrames(*g.e, 3);
    EXPECT_FALSE(g.shown(t.skipStrtBtn)) << sceneNum;
    EXPECT_FALSE(g.shown(t.skipEndBtn)) << sceneNum;
    t.callOperation("SkipStartScene");
    test::runFrames(*g.e, 3);
    EXPECT_EQ(DrivingGameController::sceneNum, sceneNum) << "Skip started an outward drive";
    EXPECT_EQ(t.num, sceneNum);
    EXPECT_TRUE(g.shown(t.homeDestin)) << sceneNum;
    EXPECT_TRUE(t.isDrivingCar) << sceneNum;
  }
}

// The arrival schedules the fade on every frame of its end, up to the moment the figure stands
// on the ground and after it: the ground is never left dim, whatever the order of the calls.
TEST(TownStories, NoFadeStaysOverTheSportsGroundAfterTheArrival) {
  TownGame g;
  auto& t = g.open({.sceneNum = 1, .toGround = 1});
  for (int f = 0; f < 60 * 15 && !t.groundActive; ++f) g.e->tick(test::kFrame);
  ASSERT_TRUE(t.groundActive);
  test::runSeconds(*g.e, 2);
  EXPECT_FALSE(g.shown(t.fadeImg));
  t.ShowFadeImg();
  t.GetIntoGround();
  t.ShowFadeImg();
  EXPECT_FALSE(g.shown(t.fadeImg));
}

}  // namespace
}  // namespace kt

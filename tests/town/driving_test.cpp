// The town's stories through the real scene: the home start, the drive with its checkpoints
// driven through the car's control value on real physics, the arrivals, the drives home.
#include <cmath>

#include "tests/town/town_fixture.h"

namespace kt {
namespace {

using test::Route;
using test::TownGame;
// Indexed by destination, 0 for the video centre and 1 for the sports ground, so exactly one flag
// of the pair is set for a route.
constexpr int kToCentre[2] = {1, 0}, kToGround[2] = {0, 1};

TEST(TownDriving, SkippingTheHomeWalkStartsTheDriveAtOnce) {
  TownGame g;
  auto& t = g.open({.toGround = 1});
  EXPECT_TRUE(g.shown(t.skipStrtBtn));
  EXPECT_TRUE(g.shown(t.characters[0]));
  EXPECT_TRUE(g.shown(t.cams[0]));
  g.tap("Canvas/SkipStartButton");
  EXPECT_FALSE(g.shown(t.characters[0]));
  EXPECT_TRUE(g.shown(t.cams[1]));
  EXPECT_TRUE(t.isDrivingCar);
  EXPECT_EQ(t.num, 10);
  EXPECT_EQ(DrivingGameController::sceneNum, 1);
  EXPECT_TRUE(g.shown(t.arrows[1]));
  EXPECT_FALSE(g.shown(t.arrows[0]));
  // Both marks are shown although the route is to the ground, because either one can end the
  // drive.
  EXPECT_TRUE(g.shown(t.destinationPoint));
  EXPECT_TRUE(g.shown(t.destinationPoint1));
  // A fresh drive lights only the start of its group; child 1 waits until the car has passed child
  // 0.
  EXPECT_TRUE(t.checkPoints[1]->child(0)->activeSelf());
  EXPECT_FALSE(t.checkPoints[1]->child(1)->activeSelf());
  EXPECT_TRUE(g.shown(t.instructionPanel));
  ASSERT_FALSE(g.e->audioRecord().said().empty());
  EXPECT_EQ(g.e->audioRecord().said().back(), "Follow the arrow to the sports ground!");
  EXPECT_EQ(g.e->find("TownCar")->get<CarController>()->controlMode, CarControlMode::Keyboard);
}

// Driving begins with the home-walk camera still enabled under the driving one; covered, it
// draws nothing, and once the driving camera goes it draws the whole screen again.
TEST(TownDriving, TheCoveredHomeCameraStaysEnabledButDrawsNothing) {
  TownGame g;
  auto& t = g.open({.toGround = 1});
  auto* home = t.cams[0]->get<Camera>();
  EXPECT_EQ(home->viewport, (Rect{0, 0, 1, 1}));
  // Calling DriveCar directly, instead of tapping the skip button, is what leaves the home-walk
  // camera active beneath the driving one.
  t.DriveCar();
  g.e->tick(test::kFrame);
  EXPECT_TRUE(g.shown(t.cams[0]));
  EXPECT_TRUE(g.shown(t.cams[1]));
  // The product is zero when either side is zero, so the check does not depend on how the viewport
  // is collapsed.
  EXPECT_EQ(home->viewport.w * home->viewport.h, 0);
  t.cams[1]->setActive(false);
  g.e->tick(test::kFrame);
  EXPECT_EQ(home->viewport, (Rect{0, 0, 1, 1}));
}

TEST(TownDriving, TheInstructionComesBackWhileTheWalkInRepeatsDriveCar) {
  TownGame g;
  auto& t = g.open({.toCentre = 1});
  // The first child reaches the car, and two seconds later the drive begins.
  for (int f = 0; f < 60 * 12 && !t.isDrivingCar; ++f) g.e->tick(test::kFrame);
  // Stops the test here if the walk never led to a drive, since the steps below need the panel
  // that the drive brings up.
  ASSERT_TRUE(t.isDrivingCar);
  g.tap("Canvas/InstructionPanel/Card/OKButton");
  g.e->tick(test::kFrame);
  EXPECT_TRUE(g.shown(t.instructionPanel)) << "a repeated DriveCar shows it again";
  // Spoken once, not once a frame.
  int said = 0;
  // The comparison adds 1 for a match and 0 otherwise, so other spoken lines do not count.
  for (const auto& s : g.e->audioRecord().said()) said += s == "Follow the arrow to the video centre!";
  EXPECT_EQ(said, 1);
  // Three seconds outlast the repeated DriveCar calls, so this time the OK tap holds.
  test::runSeconds(*g.e, 3);
  g.tap("Canvas/InstructionPanel/Card/OKButton");
  EXPECT_FALSE(g.shown(t.instructionPanel));
}

TEST(TownDriving, ACheckpointPastTheEndShowsTheOneTwoBack) {
  TownGame g;
  auto& t = g.open({.toGround = 1});
  t.DriveCar();
  GameObject* group = t.checkPoints[1].get();
  t.ControllCheckPoints(4);
  t.ControllCheckPoints(6);
  EXPECT_TRUE(group->child(4)->activeSelf());
  EXPECT_TRUE(group->child(4)->activeSelf()) << "child 6 - 2 = 4 shown, nothing else changed";
  // 5 is past the end as well, and 5 - 2 = 3, so child 3 lights.
  t.ControllCheckPoints(5);
  EXPECT_TRUE(group->child(3)->activeSelf());
}

// The drive to either destination, driven along its checkpoints: each one lights the next,
// the last removes the group, the mark stops the car and the town comes back as the arrival.
class OutwardDrive : public testing::TestWithParam<int> {};

TEST_P(OutwardDrive, EveryCheckpointThenTheMarkThenTheArrival) {
  int to = GetParam();
  TownGame g;
  auto& t = g.open({.toCentre = kToCentre[to], .toGround = kToGround[to]});
  t.DriveCar();
  int lit = 0;
  // The arrival is the same town scene loaded again, so its name cannot show the change; the load
  // count can. It is read after open, which loads the scene itself.
  auto loadsBefore = g.e->sceneLoads();
  bool arrived = g.drive(test::routeOf(to, to == 0 ? town::kVideoMark : town::kGroundMark), 90, [&] {
    // This check must come first: after the reload instance() no longer means the controller that
    // was driving, and its count would say nothing about this drive.
    if (g.e->sceneLoads() != loadsBefore) return true;
    // Keeps the highest number seen, so the failure message can tell how far the car came.
    lit = std::max(lit, DrivingGameController::instance()->currrentNum);
    return false;
  });
  ASSERT_TRUE(arrived) << "the car got stuck; checkpoints passed: " << lit;
  EXPECT_EQ(lit, 5) << "every checkpoint of the group was passed";
  g.e->tick(test::kFrame);
  // The reload replaced the controller, so t must not be used from here on.
  auto& arrival = g.town();
  EXPECT_EQ(arrival.num, 1);
  // Characters and cameras are offset from the destination: 0 gives group 1 and camera 2, 1 gives
  // group 2 and camera 3. The parked cars use the destination index itself.
  EXPECT_EQ(arrival.numForChars, to == 0 ? 1 : 2);
  EXPECT_TRUE(g.shown(arrival.characters[to == 0 ? 1 : 2]));
  EXPECT_TRUE(g.shown(arrival.cams[to == 0 ? 2 : 3]));
  EXPECT_TRUE(g.shown(arrival.destinCars[static_cast<std::size_t>(to)]));
  EXPECT_FALSE(g.shown(arrival.townCar));
  EXPECT_TRUE(g.shown(arrival.skipEndBtn));
}

INSTANTIATE_TEST_SUITE_P(BothDestinations, OutwardDrive, testing::Values(0, 1),
                         [](const auto& p) { return p.param == 0 ? "VideoCentre" : "SportsGround"; });

TEST(TownDriving, EitherOutwardMarkEndsTheDriveAndTheRouteKeysNameTheArrival) {
  TownGame g;
  auto& t = g.open({.toGround = 1});
  t.DriveCar();
  g.e->tick(test::kFrame);
  auto* cc = t.townCar->get<CarController>();
  // The car rolls into the video centre's mark although it was heading for the ground.
  cc->place(town::at(town::kVideoMark, 0.6f), Quat::axisAngle({0, 1, 0}, 90));
  // Long enough for the mark to stop the car and start the fade, but short enough that the old
  // scene, and with it cc and t, is still there.
  test::runSeconds(*g.e, 0.2);
  EXPECT_TRUE(cc->arrived);
  EXPECT_TRUE(g.shown(t.fadeImg));
  test::runSeconds(*g.e, 1.5);
  auto& arrival = g.town();
  EXPECT_EQ(arrival.num, 1);
  // Group 2 belongs to the sports ground: the route keys decide the arrival, not the mark that was
  // touched.
  EXPECT_EQ(arrival.numForChars, 2);
  EXPECT_TRUE(g.shown(arrival.cams[3]));
}

TEST(TownDriving, DrivingHomeFromTheSportsGroundEndsInTheRoom) {
  TownGame g;
  // sceneNum 3 opens the town as the drive home from the sports ground, and 2 as the one from the
  // video centre. Outward drives use arrows 0 and 1, these use 2 and 3.
  auto& t = g.open({.sceneNum = 3});
  GameObject* car = t.townCar.get();
  EXPECT_TRUE(car->activeInHierarchy());
  Vec3 spot = t.destinCars[1]->transform().position();
  // The drivable car takes the place of the parked one; the tolerance leaves room for the physics
  // to settle it.
  EXPECT_NEAR(car->transform().position().x, spot.x, 0.3f);
  EXPECT_NEAR(car->transform().position().z, spot.z, 0.3f);
  EXPECT_NEAR(motion::yawOf(car->transform().forward()), -90, 2);
  EXPECT_TRUE(g.shown(t.arrows[3]));
  EXPECT_TRUE(t.checkPoints[4]->child(0)->activeSelf());
  EXPECT_TRUE(g.shown(t.homeDestin));
  EXPECT_TRUE(g.shown(t.controllBtnsPanel));
  // Home is a different scene, so here the scene's name is enough to recognise the end of the
  // drive.
  bool home = g.drive(test::routeOf(4, town::kHomeMark), 90, [&] { return g.e->scene().name() == "RoomScene"; });
  EXPECT_TRUE(home);
}

TEST(TownDriving, DrivingHomeFromTheVideoCentreStartsAtItsParkingSpot) {
  TownGame g;
  auto& t = g.open({.sceneNum = 2});
  Vec3 spot = t.destinCars[0]->transform().position();
  EXPECT_NEAR(t.townCar->transform().position().x, spot.x, 0.3f);
  EXPECT_TRUE(g.shown(t.arrows[2]));
  // The checkpoint groups for the way home are 3 from the video centre and 4 from the sports
  // ground, one above their arrow index.
  EXPECT_TRUE(t.checkPoints[3]->child(0)->activeSelf());
  EXPECT_TRUE(g.shown(t.cams[1]));
}

TEST(TownDriving, TheScreenPedalsDriveTheCarWithAMousePress) {
  TownGame g;
  auto& t = g.open({.toGround = 1});
  t.DriveCar();
  t.OK();
  g.e->tick(test::kFrame);
  GameObject* gas = g.e->find("Canvas/ControllBtnsPanel/GasButton");
  ASSERT_NE(gas, nullptr);
  Vec2 p = gas->get<RectTransform>()->screenRect().center();
  // Pressed through the input directly, because the button has to stay held while the car gathers
  // speed.
  g.e->input().pointerDown(p);
  test::runSeconds(*g.e, 1.5);
  auto* cc = t.townCar->get<CarController>();
  EXPECT_TRUE(cc->gasHeld);
  EXPECT_GT(cc->currentSpeed(), 1);
  g.e->input().pointerUp(p);
  g.e->tick(test::kFrame);
  EXPECT_FALSE(cc->gasHeld);
}

// Two fingers at once: one holds steer, the other gas; a third finger on the held gas button
// and its lifting change nothing, and each button lets go only with its own last finger.
TEST(TownDriving, TwoFingersHoldSteerAndGasAtOnce) {
  TownGame g;
  auto& t = g.open({.toGround = 1});
  t.DriveCar();
  t.OK();
  g.e->tick(test::kFrame);
  auto centre = [&](const char* name) {
    return g.e->find(std::string("Canvas/ControllBtnsPanel/") + name)->get<RectTransform>()->screenRect().center();
  };
  Vec2 left = centre("LeftButton"), gas = centre("GasButton");
  auto* cc = t.townCar->get<CarController>();
  float yaw0 = motion::yawOf(t.townCar->transform().forward());
  // Finger 2 holds gas, finger 1 steers, and finger 3 joins finger 2 on gas. The ids must stay
  // distinct, since a release is matched to its press by id.
  g.e->input().pointerDown(2, gas);
  test::runSeconds(*g.e, 1);
  g.e->input().pointerDown(1, left);
  g.e->input().pointerDown(3, gas);
  g.e->tick(test::kFrame);
  g.e->input().pointerUp(3, gas);
  test::runSeconds(*g.e, 0.6);
  EXPECT_TRUE(cc->leftHeld);
  EXPECT_TRUE(cc->gasHeld) << "a second finger lifting from gas let it go";
  EXPECT_GT(cc->currentSpeed(), 1);
  EXPECT_LT(cc->steer, 0) << "steering left while the gas is held";
  float turned = motion::yawOf(t.townCar->transform().forward()) - yaw0;
  // The remainder folds the difference into -180 to 180, so a heading that goes from 179 to -179
  // counts as a turn of 2 degrees and not 358.
  EXPECT_GT(std::fabs(std::remainder(turned, 360.f)), 5) << "the car turned while driving";
  g.e->input().pointerUp(1, left);
  g.e->tick(test::kFrame);
  EXPECT_FALSE(cc->leftHeld);
  EXPECT_TRUE(cc->gasHeld);
  // Finger 2 is the last one on gas, so this release is the one that lets the pedal go.
  g.e->input().pointerUp(2, gas);
  g.e->tick(test::kFrame);
  EXPECT_FALSE(cc->gasHeld);
}

TEST(TownDriving, ArrivalAtTheSportsGroundHandsOverToTheWalkingFigure) {
  TownGame g;
  // sceneNum 1 together with toGround opens the town at the arrival, before the children have
  // walked in.
  auto& t = g.open({.sceneNum = 1, .toGround = 1});
  // Waits for the state itself, with 900 frames as the limit, so the test goes on in the first
  // frame of the handover, while GetIntoGround is still being repeated.
  for (int f = 0; f < 60 * 15 && !t.groundActive; ++f) g.e->tick(test::kFrame);
  ASSERT_TRUE(t.groundActive);
  g.e->tick(test::kFrame);
  EXPECT_TRUE(g.shown(t.thirdPerson));
  EXPECT_TRUE(g.shown(t.thirdPersonCam));
  EXPECT_TRUE(g.shown(t.inGround));
  for (auto& c : t.cams) EXPECT_FALSE(g.shown(c));
  EXPECT_FALSE(g.shown(t.bgSound));
  // The handle reads as null once its object is destroyed, which tells removal apart from hiding.
  EXPECT_EQ(t.characters[2].get(), nullptr) << "group 2 is removed";
  // Paused in the window of the repeated calls and sent home: the trip home stands.
  g.tap("Canvas/GroundHud/GroundPauseButton");
  g.tap("Canvas/PausePanelGround/Card/MenuButton");
  g.tap("Canvas/MenuPanel/Card/HomeButton");
  EXPECT_EQ(DrivingGameController::sceneNum, 3);
  // Gives the remaining repeats time to run before sceneNum is read again; one that still wrote it
  // would turn the trip home into a plain visit.
  test::runSeconds(*g.e, 1);
  EXPECT_EQ(DrivingGameController::sceneNum, 3) << "a late GetIntoGround undid the trip home";
  EXPECT_EQ(g.e->timeScale(), 1);
  test::runSeconds(*g.e, 1.2);
  EXPECT_EQ(g.town().num, 3) << "the drive home from the sports ground";
}

TEST(TownDriving, BackFromAnOutdoorGameStandsOnTheGroundFromTheFirstFrame) {
  // The result must be the same whether or not an arrival was pending in sceneNum.
  for (int sceneNum : {0, 1}) {
    TownGame g;
    auto& t = g.open({.sceneNum = sceneNum, .inGround = true, .toGround = 1});
    EXPECT_TRUE(g.shown(t.thirdPerson)) << sceneNum;
    for (auto& c : t.cams) EXPECT_FALSE(g.shown(c)) << sceneNum;
    // Opening uses up the flag and resets sceneNum, so the next visit to the town starts normally.
    EXPECT_FALSE(DrivingGameController::isAlreadyInGround);
    EXPECT_EQ(DrivingGameController::sceneNum, 0);
    EXPECT_FALSE(g.shown(t.skipStrtBtn));
    EXPECT_FALSE(g.shown(t.carAtHome));
  }
}

TEST(TownDriving, LeavingFromPauseRestoresTheTimeScale) {
  TownGame g;
  auto& t = g.open({.toGround = 1});
  t.DriveCar();
  t.OK();
  g.e->tick(test::kFrame);
  g.tap("Canvas/PauseButton");
  EXPECT_EQ(g.e->timeScale(), 0);
  g.tap("Canvas/PausePanel/Card/HomeButton");
  // The scale is back at once, before the scene changes; it belongs to the engine, so a leftover 0
  // would freeze the next scene too.
  EXPECT_EQ(g.e->timeScale(), 1);
  test::runSeconds(*g.e, 2.1);
  EXPECT_EQ(g.e->scene().name(), "RoomScene");
}

}  // namespace
}  // namespace kt

// The test track driven headless through the engine loop: standings labels, computer karts
// going round, and rescues of a kart driven into a wall and of one on its roof.
#include <gtest/gtest.h>

#include <cmath>

#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "kit/kit_scenes.h"
#include "kit/on_course.h"
#include "kit/rescue.h"
#include "kit/soft_walls.h"
#include "kit/test_track.h"
#include "platform/core/ui.h"
#include "platform/motion/motion_math.h"
#include "platform/world/ai_car_controller.h"
#include "platform/world/car_controller.h"
#include "platform/world/physics3d.h"
#include "shell/app_services.h"
#include "tests/platform/core/test_engine.h"

namespace kt::kit {
namespace {

// Each test builds its own Track, so every one starts from a freshly loaded scene. The constructor
// registers the scenes and creates the services before it loads the track by name, then runs one
// frame before looking for the controller. The pointer stays null if none is found, which the
// first test asserts.
struct Track {
  std::unique_ptr<Engine> e = test::makeEngine();
  TestTrackController* track = nullptr;
  Track() {
    e->setScreenSize({1280, 720});
    registerGameScenes(*e);
    createAppServices(*e, std::make_unique<NoAdNetwork>());
    e->loadSceneNow(scenes::kTestTrack);
    e->tick(test::kFrame);
    for (Behaviour* b : e->scene().behaviours())
      if (auto* t = dynamic_cast<TestTrackController*>(b)) track = t;
  }
  // Karts 0 and 1 are the computer's and kart 2 is the child's; the tests below count on that
  // order.
  GameObject& kart(int i) { return *track->karts[static_cast<std::size_t>(i)].get(); }
  CarController& car(int i) { return *kart(i).get<CarController>(); }
  // Reads the kart's first child, so the standings label has to stay ahead of its other children.
  std::string label(int i) { return kart(i).children().front()->get<Text3D>()->text; }
  // Until the race has started.
  void start() { test::runSeconds(*e, track->countdown + 0.1); }
};

TEST(TestTrack, CountsDownThenRacesWithTheStandingsOverTheKarts) {
  Track t;
  ASSERT_NE(t.track, nullptr);
  // Two seconds still fall within the countdown. The later start() runs the whole countdown again
  // on top of them, so the race is already about 2.1 s old when its phase is read.
  test::runSeconds(*t.e, 2);
  EXPECT_EQ(t.track->phase, 0);
  EXPECT_FALSE(t.track->controllBtns->activeSelf());
  EXPECT_LT(std::fabs(t.car(0).currentSpeed()), 0.5f);  // held on the grid
  t.start();
  EXPECT_EQ(t.track->phase, 1);
  EXPECT_TRUE(t.track->controllBtns->activeSelf());
  EXPECT_EQ(t.track->shownCheckpoint, 0);
  // The child sits still: both computer karts pull ahead.
  test::runSeconds(*t.e, 6);
  EXPECT_EQ(t.label(2), "3");
  // Either computer kart may lead, but a shared place fails: "1" and "1" matches neither pair.
  EXPECT_TRUE((t.label(0) == "1" && t.label(1) == "2") || (t.label(0) == "2" && t.label(1) == "1"));
  EXPECT_EQ(t.track->playerPlace, 3);
}

TEST(TestTrack, ComputerKartsGoRoundOnTheirRoutes) {
  Track t;
  t.start();
  test::runSeconds(*t.e, 55);
  for (int i : {0, 1}) {
    EXPECT_GE(t.kart(i).get<OnCourse>()->laps, 1) << i;
    EXPECT_EQ(t.kart(i).get<Rescue>()->rescues, 0) << i;
  }
}

// Puts the child's kart somewhere, in the script's hands, and returns the course.
const Course& handOver(Track& t, Vec3 at, float yawDeg, bool softWalls) {
  // Switches every SoftWalls in the scene, not just one belonging to this kart.
  for (Behaviour* b : t.e->scene().behaviours())
    if (auto* w = dynamic_cast<SoftWalls*>(b)) w->setEnabled(softWalls);
  CarController& car = t.car(2);
  car.driver = CarDriver::Script;
  car.place(at + Vec3{0, 0.6f, 0}, Quat::axisAngle({0, 1, 0}, yawDeg));
  t.kart(2).get<OnCourse>()->replace();
  // Written after replace(), so the 2 stands whatever that call does to the field.
  // expectRescuedBehindCheckpoint looks up the same index.
  t.kart(2).get<OnCourse>()->lastCheckpoint = 2;
  return *t.kart(2).get<OnCourse>()->course();
}

// Holds only after handOver, which records checkpoint 2 as the last one passed. The kart must
// stand on the road, less than 20 units short of that checkpoint.
void expectRescuedBehindCheckpoint(Track& t, const Course& c) {
  GameObject& kart = t.kart(2);
  Vec3 p = kart.transform().position();
  CourseSpot spot = c.locate(p);
  float cp = c.checkpointDistances()[2];
  EXPECT_TRUE(spot.onRoad());
  EXPECT_GT(c.ahead(spot.s, cp), 0) << "behind checkpoint 2";
  EXPECT_LT(c.ahead(spot.s, cp), 20);
  // An up vector with y above 0.95 allows a tilt of about 18 degrees.
  EXPECT_GT(kart.transform().rotation().rotate({0, 1, 0}).y, 0.95f) << "upright";
  Vec3 fwd = kart.transform().rotation().rotate({0, 0, 1});
  // The heading is flattened first so that pitch does not count; 0.9 allows about 26 degrees off
  // the road's direction.
  EXPECT_GT(dot(Vec3{fwd.x, 0, fwd.z}.normalized(), c.at(spot.s).tangent), 0.9f) << "facing on";
  for (GameObject* z : Physics3D::of(t.e->scene()).overlapSphere(p, 1.5f, phys::group::Trigger))
    EXPECT_EQ(z->tag, "waypoint") << z->path();
}

TEST(TestTrack, AKartDrivenIntoAWallIsPutBackBehindItsLastCheckpoint) {
  Track t;
  t.start();
  ASSERT_NE(t.kart(2).get<OnCourse>()->course(), nullptr);
  const Course& c = *t.kart(2).get<OnCourse>()->course();
  // This spot lies past checkpoint 4 while handOver records 2, so the rescue has to go by the
  // recorded checkpoint and not by the nearest one.
  CourseFrame f = c.at(c.checkpointDistances()[4] + 10);
  // Across the road, nose to the wall on the right, the pedal held; soft walls off.
  handOver(t, f.position - f.right * 2, motion::yawOf(f.right), false);
  CarController& car = t.car(2);
  car.throttle = 1;
  double waited = 0;
  // Polls every 0.1 s and gives up after about 8 s, so a rescue that never comes fails the
  // assertion below instead of hanging.
  while (t.kart(2).get<Rescue>()->rescues == 0 && waited < 8) {
    test::runSeconds(*t.e, 0.1);
    waited += 0.1;
  }
  ASSERT_EQ(t.kart(2).get<Rescue>()->rescues, 1);
  EXPECT_EQ(t.kart(2).get<Rescue>()->lastReason, RescueReason::Stuck);
  EXPECT_GT(waited, 3);
  expectRescuedBehindCheckpoint(t, c);
  // The grace: held against nothing now, it is not rescued again at once.
  car.throttle = 0;
  test::runSeconds(*t.e, 1.5);
  EXPECT_EQ(t.kart(2).get<Rescue>()->rescues, 1);
}

TEST(TestTrack, AKartOnItsRoofIsPutBackUprightBeforeLongOnTheRoof) {
  Track t;
  t.start();
  const Course& c = *t.kart(2).get<OnCourse>()->course();
  CourseFrame f = c.at(c.checkpointDistances()[5]);
  handOver(t, f.position + Vec3{0, 1.5f, 0}, f.yawDeg(), true);
  CarController& car = t.car(2);
  // handOver has just set the kart upright; this turns it over before any frame runs, keeping the
  // driver, walls and checkpoint set there.
  car.place(f.position + Vec3{0, 1.5f, 0}, Quat::axisAngle({0, 0, 1}, 180));
  test::runSeconds(*t.e, 1.5);
  EXPECT_EQ(t.kart(2).get<Rescue>()->rescues, 1);
  EXPECT_EQ(t.kart(2).get<Rescue>()->lastReason, RescueReason::OnSide);
  EXPECT_EQ(car.vehicle()->resets(), 0) << "rescued before the car rights itself where it lies";
  expectRescuedBehindCheckpoint(t, c);
}

TEST(TestTrack, SoftWallsTurnAKartHeldAgainstTheWallBackOntoTheRoad) {
  Track t;
  t.start();
  const Course& c = *t.kart(2).get<OnCourse>()->course();
  CourseFrame f = c.at(c.checkpointDistances()[4] + 10);
  // One part along the road to 1.5 parts right points the kart about 56 degrees towards the wall.
  handOver(t, f.position, motion::yawOf(f.tangent + f.right * 1.5f), true);
  CarController& car = t.car(2);
  car.throttle = 1;
  float slow = 0, worst = 0;
  for (int i = 0; i < 8 * 60; ++i) {
    t.e->tick(test::kFrame);
    // Adds up only unbroken time below 2; one faster frame sets it back to zero, and worst keeps
    // the longest stretch. The 2.5 s limit is under the 3 s after which RescueWatch reports a kart
    // stuck.
    slow = std::fabs(car.currentSpeed()) < 2 ? slow + test::kFrame : 0;
    worst = std::max(worst, slow);
  }
  EXPECT_LT(worst, 2.5f) << "never pinned";
  EXPECT_EQ(t.kart(2).get<Rescue>()->rescues, 0);
  CourseSpot spot = c.locate(t.kart(2).transform().position());
  EXPECT_LT(std::fabs(spot.lateral), spot.halfWidth + 1);
  EXPECT_GT(c.ahead(f.s, spot.s), 25) << "went on along the road";
}

}  // namespace
}  // namespace kt::kit

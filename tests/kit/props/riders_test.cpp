// The kart's driver and the bicycle's rider: hands on the grips, feet on the pedals, and the
// rider's legs going round with the crank as the bicycle is ridden.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/props/bicycle.h"
#include "kit/props/kart.h"
#include "kit/props/vehicle_rider.h"
#include "platform/core/components.h"
#include "platform/world/bicycle_controller.h"
#include "platform/world/figure_pose.h"
#include "tests/platform/world/world_fixture.h"

namespace kt::props {
namespace {

using test::WorldScene;

Vec3 at(GameObject& root, const std::string& path) { return root.find(path)->transform().position(); }

// The middle of the hand and the sole of the shoe, where they meet a grip and a pedal.
float handGap(GameObject& figure, const char* side, GameObject& grip) {
  // Only the arm and elbow names carry the side letter; the hand is plain "Hand" under its elbow,
  // so the side must be right in both joints above it.
  std::string arm = std::string("Model/Body/Arm") + side + "/Elbow" + side + "/Hand";
  return distance(at(figure, arm), grip.transform().position());
}
float footGap(GameObject& figure, const char* side, GameObject& pedal) {
  std::string knee = std::string("Model/Body/Leg") + side + "/Knee" + side;
  GameObject* k = figure.find(knee);
  // The point is given in the knee's own space, so it swings with every bend of hip and knee.
  Vec3 sole = k->transform().transformPoint({0, -0.2f, 0});  // the end of the shin
  // The target is 0.045 above the pedal's centre along the world's up axis, so it does not tilt if
  // the pedal turns.
  return distance(sole, pedal.transform().position() + Vec3{0, 0.045f, 0});
}

TEST(RidersTest, TheDriverHoldsTheWheelWhereverTheKartGoes) {
  WorldScene w;
  Kart kart;
  w.build([&](Scene& s) { kart = buildKart(s, nullptr, "Kart"); });
  GameObject& gripL = *kart.root->find("Model/Column/SteeringWheel/GripL");
  GameObject& gripR = *kart.root->find("Model/Column/SteeringWheel/GripR");
  // Each yaw also moves the kart, to x = 0, 9 and 20, so hands placed without following both its
  // position and its turn would miss the grips.
  for (float yaw : {0.f, 90.f, 200.f}) {
    SCOPED_TRACE(yaw);
    kart.root->transform().setPosition({yaw * 0.1f, 0, 3});
    kart.root->transform().setRotation(Quat::axisAngle({0, 1, 0}, yaw));
    // The condition is never true, so this runs the full 0.2 s and gives the pose time to follow
    // the moved kart before the gaps are measured.
    w.runUntil([] { return false; }, 0.2);
    EXPECT_EQ(kart.driver->get<FigurePose>()->stateName(), "driving");
    EXPECT_LT(handGap(*kart.driver, "L", gripL), 0.03f);
    EXPECT_LT(handGap(*kart.driver, "R", gripR), 0.03f);
    EXPECT_LT(at(*kart.driver, "Model/Body").y - kart.root->transform().position().y, 0.4f) << "seated";
  }
}

TEST(RidersTest, TheRiderPedalsWithTheCrank) {
  WorldScene w;
  Bicycle bike;
  w.build([&](Scene& s) {
    test::ground(s);
    bike = buildBicycle(s, nullptr, "Bicycle", {.at = {0, 0, 0}});
  });
  GameObject& rider = *bike.rider;
  GameObject& pedalL = *bike.root->find("Model/Crank/PedalL");
  GameObject& pedalR = *bike.root->find("Model/Crank/PedalR");
  auto* rig = bike.root->get<VehicleRider>();
  // The rider settles into the pose first; the starting turns are read after this, so only
  // pedalling under the input below is counted.
  w.runUntil([] { return false; }, 0.3);
  EXPECT_EQ(rider.get<FigurePose>()->stateName(), "pedal");
  float startTurns = rig->turns;
  bike.hub->Vertical = 1;
  float worstFoot = 0, worstHand = 0, lastTurns = startTurns;
  bool steady = true;
  // The callback samples on each check and returns false to use up all 3 seconds. Keeping the
  // largest gaps means a foot that slips at one point of the crank's circle still fails, even if
  // it ends on the pedal.
  w.runUntil(
      [&] {
        worstFoot = std::fmax(worstFoot, std::fmax(footGap(rider, "L", pedalL), footGap(rider, "R", pedalR)));
        worstHand = std::fmax(worstHand, handGap(rider, "L", *bike.root->find("Model/Steering/GripL")));
        if (rig->turns < lastTurns - 1e-4f) steady = false;  // the phase never jumps back at a wrap
        lastTurns = rig->turns;
        return false;
      },
      3);
  // The turns are a running total and not an angle that wraps at 1, which is why the difference
  // can be more than 2.
  float crankTurns = rig->turns - startTurns;
  EXPECT_GT(bike.controller->speed, 2.f);
  EXPECT_GT(crankTurns, 2.f) << "the crank went round";
  EXPECT_TRUE(steady);
  // The animator is fed the same running total, so legs and crank share one phase.
  EXPECT_NEAR(rider.get<Animator>()->getFloat("crank"), rig->turns, 1e-4f);
  EXPECT_LT(worstFoot, 0.04f) << "the feet stay on the pedals";
  EXPECT_LT(worstHand, 0.04f) << "the hands stay on the bars";
  EXPECT_GT(distance(bike.root->transform().position(), Vec3{}), 3.f);
}

}  // namespace
}  // namespace kt::props

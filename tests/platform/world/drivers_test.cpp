/*
 * Runs cars in a simulated world and checks their motion when driven by script, by a
 * route-following controller and by touch. Each test sets up its scene inside build and keeps
 * pointers to the components it needs, then lets time pass with runUntil, which ends when its
 * condition holds or the time is up. A condition that just returns false turns it into a plain
 * wait. Speeds and positions are compared with limits or tolerances, not exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/hold_button.h"
#include "platform/core/ui.h"
#include "platform/world/ai_car_controller.h"
#include "platform/world/car_controller.h"
#include "tests/platform/world/world_fixture.h"

namespace kt {
namespace {

using test::WorldScene;

// Returns the object, not the controller, so a caller can add more components to it.
GameObject& car(Scene& s, Vec3 at) {
  GameObject& c = s.create("Car");
  c.transform().setPosition(at);
  c.add<CarController>();
  return c;
}

TEST(CarControllerTest, DrivesIntoZoneOnceAndStopsAtSpeedZero) {
  WorldScene w;
  CarController* ctl = nullptr;
  std::vector<std::string> entered, left;
  w.build([&](Scene& s) {
    test::ground(s);
    // The zone reaches up into the chassis: the wheels are rays and never see it.
    test::zone(s, "Finish", {0, 0.75f, 15}, {8, 1.5f, 2});
    ctl = car(s, {0, 0.6f, 0}).get<CarController>();
    ctl->driver = CarDriver::Script;
    ctl->throttle = 1;
    ctl->onZoneEnter = [&](const std::string& tag, GameObject&) { entered.push_back(tag); };
    ctl->onZoneExit = [&](const std::string& tag, GameObject&) { left.push_back(tag); };
  });
  Transform& t = ctl->transform();
  // Waiting for z = 25 puts the car well past the zone centred on z = 15, so both callbacks have
  // had their chance.
  ASSERT_TRUE(w.runUntil([&] { return t.position().z > 25; }, 10));
  // The whole list is compared, so a second report from the same pass would fail.
  EXPECT_EQ(entered, std::vector<std::string>{"Finish"});
  EXPECT_EQ(left, std::vector<std::string>{"Finish"});
  EXPECT_EQ(ctl->zonesEntered, 1);
  EXPECT_GT(ctl->currentSpeed(), 5);
  EXPECT_GT(t.position().y, 0.2f);  // on its wheels, not sunk into the road

  ctl->speed = 0;  // still pressing the throttle
  w.runUntil([] { return false; }, 3);
  EXPECT_LT(std::fabs(ctl->currentSpeed()), 0.3f);
  // Low speed alone could still hide a slow creep, so the position is compared over another
  // second.
  float z = t.position().z;
  w.runUntil([] { return false; }, 1);
  EXPECT_NEAR(t.position().z, z, 0.3f);

  // A non-zero speed first, so the zero checked below can only come from arrive.
  ctl->speed = 10;
  ctl->arrive();
  w.runUntil([] { return false; }, 1);
  EXPECT_EQ(ctl->speed, 0);
  EXPECT_TRUE(ctl->vehicle()->frozen());
  EXPECT_LT(std::fabs(ctl->currentSpeed()), 0.05f);
}

TEST(AiCarControllerTest, CompletesAClosedRoute) {
  WorldScene w;
  AiCarController* ai = nullptr;
  CarController* ctl = nullptr;
  w.build([&](Scene& s) {
    test::ground(s);
    GameObject& c = car(s, {0, 0.6f, 0});
    ctl = c.get<CarController>();
    ai = &c.add<AiCarController>();
    ai->settings.cruiseSpeed = 8;
    // A square with sides of 25 that ends where the car starts. One lap is about 100 units, or
    // 12.5 s at the cruise speed of 8, well inside the 60 s allowed.
    ai->setRoute({{0, 0, 25}, {25, 0, 25}, {25, 0, 0}, {0, 0, 0}});
  });
  // The test never sets the driver itself; having the AiCarController on the car must do it.
  EXPECT_EQ(ctl->driver, CarDriver::Computer);
  ASSERT_TRUE(w.runUntil([&] { return ai->lapsCompleted >= 1; }, 60)) << "points reached " << ai->pointsReached;
  EXPECT_GE(ai->pointsReached, 4);
  EXPECT_EQ(ctl->vehicle()->resets(), 0);

  ai->setEnabled(false);  // a disabled driver holds the brake
  w.runUntil([] { return false; }, 4);
  EXPECT_LT(std::fabs(ctl->currentSpeed()), 0.3f);
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// Two fingers held at once, in the touch layout's zones or on on-screen pedal and steer
// buttons: the car steers left and drives forward.
TEST(CarControllerTest, TwoFingersSteerAndGoAtOnce) {
  // Both layouts get the same touches and must pass the same checks, so the buttons are placed at
  // the points touched.
  for (bool buttons : {false, true}) {
    SCOPED_TRACE(buttons ? "pedal and steer buttons" : "touch zones");
    WorldScene w;
    CarController* ctl = nullptr;
    w.build([&](Scene& s) {
      test::ground(s);
      ctl = car(s, {0, 0.6f, 0}).get<CarController>();
      ctl->controlMode = CarControlMode::Touch;
      if (!buttons) return;
      // No zones: only the buttons drive.
      ctl->touchLayout.steerLeft = ctl->touchLayout.steerRight = ctl->touchLayout.gas = ctl->touchLayout.brake = {};
      auto& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      auto button = [&](const char* name, Vec2 at, bool CarController::*flag) {
        auto& b = s.create(name, &canvas);
        auto& rt = b.add<RectTransform>();
        // With both anchors at zero the position is a plain offset from one corner, so it can use
        // the same numbers as the touches.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = at;
        rt.sizeDelta = {150, 150};
        b.add<Image>();
        // The pointer and the member pointer are captured by value, because the callback runs long
        // after both lambdas have returned.
        b.add<HoldButton>().onHold = [ctl, flag](bool held) { ctl->*flag = held; };
      };
      button("Left", {100, 600}, &CarController::leftHeld);
      button("Gas", {1180, 600}, &CarController::gasHeld);
    });
    Input& in = w.engine->input();
    // Screen 1280x720: the left steer zone and the gas pedal (or the two buttons).
    in.pointerDown(1, {100, 600});
    // Both fingers go down before any time passes, so the car sees them held together.
    in.pointerDown(2, {1180, 600});
    ASSERT_TRUE(w.runUntil([&] { return ctl->currentSpeed() > 2; }, 4));
    EXPECT_LT(ctl->steer, -0.5f) << "steering left while the pedal is held";
    EXPECT_GT(ctl->throttle, 0.5f);
    in.pointerUp(1, {100, 600});
    // Half a second lets the steering settle. Checking before the second finger lifts shows that
    // one release does not end the other hold.
    w.runUntil([] { return false; }, 0.5);
    EXPECT_NEAR(ctl->steer, 0, 0.05f) << "the steer finger lifted";
    EXPECT_GT(ctl->throttle, 0.5f) << "the pedal finger still holds";
    in.pointerUp(2, {1180, 600});
    w.runUntil([] { return false; }, 0.5);
    EXPECT_NEAR(ctl->throttle, 0, 0.05f);
  }
}

}  // namespace
}  // namespace kt

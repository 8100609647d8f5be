/*
 * Walks path-finding agents and a key-driven character through small scenes, and feeds several
 * fingers to an on-screen stick. Each test builds its own scene and keeps raw pointers to objects
 * the scene owns. Input or a destination is set first, then the engine ticks, and only then is the
 * result read. The agent tests count as arrival a finished search with the remaining distance
 * inside the stopping distance, plus 5 cm of slack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/components.h"
#include "platform/motion/motion_math.h"
#include "platform/world/follow_camera_rig.h"
#include "platform/world/nav_area.h"
#include "platform/world/nav_mesh_agent.h"
#include "platform/world/third_person.h"
#include "platform/world/touch_joystick.h"
#include "tests/platform/world/world_fixture.h"

namespace kt {
namespace {

using test::WorldScene;
using test::ZoneLog;

// A runner that sets its destination every frame, as a route follower does, still sees the
// search done and its arrival.
TEST(NavMeshAgentTest, TheSameDestinationEveryFrameKeepsThePathFound) {
  WorldScene w;
  NavMeshAgent* agent = nullptr;
  w.build([&](Scene& s) {
    test::ground(s);
    s.create("Area").add<NavArea>().sizeX = 40;
    GameObject& runner = s.create("Runner");
    agent = &runner.add<NavMeshAgent>();
    agent->speed = 5;
    agent->stoppingDistance = 1;
  });
  const Vec3 goal{0, 0, 6};
  agent->setDestination(goal);
  w.engine->tick(test::kFrame);
  bool arrived = w.runUntil(
      [&] {
        // Set again after the tick and just before the check: if an unchanged goal restarted the
        // search, pathPending would be true at each look and the arrival would never be seen.
        agent->setDestination(goal);
        return !agent->pathPending && agent->remainingDistance <= agent->stoppingDistance + 0.05f;
      },
      5);
  EXPECT_TRUE(arrived);
}

TEST(NavMeshAgentTest, ReachesEachRoutePointAroundAWall) {
  WorldScene w;
  NavMeshAgent* agent = nullptr;
  w.build([&](Scene& s) {
    test::ground(s);
    GameObject& wall = s.create("Wall");
    wall.transform().setPosition({0, 1, 0});
    // The wall covers x from -6 to 6 and z from -0.5 to 0.5, the footprint the crossing check
    // below uses.
    wall.add<BoxCollider>().size = {12, 2, 1};
    s.create("Area").add<NavArea>().sizeX = 40;
    GameObject& runner = s.create("Runner");
    runner.transform().setPosition({0, 0, -8});
    agent = &runner.add<NavMeshAgent>();
    agent->speed = 5;
    agent->stoppingDistance = 0.3f;
  });
  Transform& t = agent->transform();
  // The first and last legs need a detour: the straight line from (9, 8) to (0, -8) meets z = 0 at
  // x = 4.5, inside the wall. The middle leg is clear.
  const Vec3 route[] = {{0, 0, 8}, {9, 0, 8}, {0, 0, -8}};
  for (Vec3 p : route) {
    float straight = motion::groundDistance(t.position(), p);
    agent->setDestination(p);
    w.engine->tick(test::kFrame);
    EXPECT_FALSE(agent->pathPending);
    // No path is shorter than the straight line; the half metre allows for a step walked during
    // the tick.
    EXPECT_GE(agent->remainingDistance, straight - 0.5f);
    float maxRemaining = agent->remainingDistance;
    bool crossed = false;
    bool reached = w.runUntil(
        [&] {
          Vec3 at = t.position();
          crossed = crossed || (std::fabs(at.x) < 6 && std::fabs(at.z) < 0.5f);
          return !agent->pathPending && agent->remainingDistance <= agent->stoppingDistance + 0.05f;
        },
        20);
    EXPECT_TRUE(reached) << "towards " << p.x << "," << p.z;
    EXPECT_FALSE(crossed) << "walked through the wall";
    EXPECT_LT(motion::groundDistance(t.position(), p), 0.5f);
    EXPECT_LE(agent->remainingDistance, maxRemaining);
  }
  // From (0, -8) to (0, 8) the wall forces a detour longer than the straight 16 m.
  agent->setDestination({0, 0, 8});
  w.engine->tick(test::kFrame);
  // Round the wall's corners at x = 6 the shortest way is about 9.6 + 1 + 9.6 = 20.2 m.
  EXPECT_GT(agent->remainingDistance, 17);
}

TEST(ThirdPersonCharacterTest, WalksIntoTaggedZoneAndSeesTheTag) {
  WorldScene w;
  ThirdPersonCharacter* figure = nullptr;
  ZoneLog* log = nullptr;
  Animator* anim = nullptr;
  GameObject* controls = nullptr;
  w.build([&](Scene& s) {
    test::ground(s);
    test::zone(s, "Shop", {0, 1, 6}, {4, 2, 2});
    GameObject& child = s.create("Child");
    anim = &child.add<Animator>();
    figure = &child.add<ThirdPersonCharacter>();
    log = &child.add<ZoneLog>();
    GameObject& cam = s.create("Main Camera");
    cam.tag = "MainCamera";
    cam.add<Camera>();
    auto& rig = cam.add<FollowCameraRig>();
    rig.target = &child;
    figure->cameraRig = &rig;
    controls = &s.create("OnScreenControls");
    figure->joystick = &controls->add<TouchJoystick>();
    figure->onScreenControls = controls;
  });
  w.engine->tick(test::kFrame);
  EXPECT_FALSE(anim->getBool("isWalking"));
  figure->showControls(false);
  EXPECT_FALSE(controls->activeSelf());
  w.engine->input().keyDown("up");
  // The on-screen controls are hidden by now, so the key alone has to drive the figure. The zone's
  // near face is at z = 5.
  bool walked = w.runUntil([&] { return !log->enters.empty(); }, 6);
  // Must stop the test on failure, since front() below needs an entry.
  ASSERT_TRUE(walked) << "figure at z " << figure->transform().position().z;
  EXPECT_EQ(log->enters.front(), "Shop");
  EXPECT_EQ(figure->lastZoneTag, "Shop");
  EXPECT_TRUE(anim->getBool("isWalking"));
  EXPECT_GT(anim->getFloat("Forward"), 0.1f);
  EXPECT_NEAR(figure->transform().position().x, 0, 0.2f);
  w.engine->input().keyUp("up");
  w.runUntil([] { return false; }, 1);
  EXPECT_FALSE(anim->getBool("isWalking"));
  EXPECT_EQ(log->enters.size(), 1u);
}

// The stick follows the finger that pressed inside its area; a tap or a drag of another finger
// (on a button, say) does not move it or let it go.
TEST(TouchJoystickTest, FollowsItsOwnFingerWhateverOtherFingersDo) {
  WorldScene w;
  TouchJoystick* stick = nullptr;
  w.build([&](Scene& s) {
    stick = &s.create("OnScreenControls").add<TouchJoystick>();
    stick->settings.radius = 80;
  });
  Input& in = w.engine->input();
  in.pointerDown(3, {1000, 200});  // outside the stick's area (the lower left)
  w.engine->tick(test::kFrame);
  EXPECT_FALSE(stick->active());
  in.pointerDown(5, {200, 500});
  w.engine->tick(test::kFrame);
  ASSERT_TRUE(stick->active());
  // 80 px up from the press equals the radius, so y reaches 1; screen y grows downwards.
  in.pointerMove(5, {200, 420});  // full forward
  in.pointerMove(3, {600, 600});
  w.engine->tick(test::kFrame);
  EXPECT_NEAR(stick->y, 1, 1e-4);
  EXPECT_NEAR(stick->x, 0, 1e-4);
  in.pointerUp(3, {600, 600});
  in.pointerDown(6, {100, 600});  // a second finger in the area does not take over
  w.engine->tick(test::kFrame);
  w.engine->tick(test::kFrame);
  EXPECT_TRUE(stick->active());
  EXPECT_NEAR(stick->y, 1, 1e-4);
  in.pointerUp(5, {200, 420});
  // Finger 6 is still down inside the area, yet the stick lets go rather than passing to it.
  w.engine->tick(test::kFrame);
  EXPECT_FALSE(stick->active());
  EXPECT_EQ(stick->y, 0);
}

}  // namespace
}  // namespace kt

/*
 * Drops or rolls a football-sized sphere on a flat box ground and checks how the two surfaces'
 * materials shape its motion. Each case builds its own BallOnGround around a fresh engine scene,
 * so no physics state carries over. Bounce tests read the apex from firstBounce; the rolling test
 * runs a fixed time and reads distance and speed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/world/physics3d.h"
#include "tests/platform/world/world_fixture.h"

namespace kt {
namespace {

using test::WorldScene;

// The pointers belong to the scene inside w and last while it stays loaded. The setup captures the
// constructor's arguments by reference, so the scene may be loaded only while the constructor
// runs.
struct BallOnGround {
  WorldScene w;
  GameObject* ball = nullptr;
  SphereCollider* ballCollider = nullptr;
  BoxCollider* groundCollider = nullptr;
  Rigidbody* rb = nullptr;

  BallOnGround(phys::PhysicsMaterial ballSurface, phys::PhysicsMaterial groundSurface, Vec3 at) {
    w.build([&](Scene& s) {
      groundCollider = test::ground(s).get<BoxCollider>();
      groundCollider->material = groundSurface;
      ball = &s.create("Football");
      ball->transform().setPosition(at);
      ballCollider = &ball->add<SphereCollider>();
      ballCollider->radius = 0.11f;
      ballCollider->material = ballSurface;
      rb = &ball->add<Rigidbody>();
      rb->mass = 0.43f;
    });
  }
  // Zero means resting: the ground box's top is at y = 0 and 0.11 is the ball's radius.
  float height() const { return ball->transform().position().y - 0.11f; }
  // Highest point between the first touch of the ground and the second.
  float firstBounce() {
    bool touched = false;
    float apex = 0, last = height();
    w.runUntil(
        [&] {
          float h = height();
          if (!touched && h < 0.02f) touched = true;
          if (touched) apex = std::max(apex, h);
          bool falling = h < last;
          last = h;
          // Ends once the ball has fallen below half its apex, such as under 0.64 m after a 1.28 m
          // bounce. A ball that stays under 5 cm never meets this and runs the full 4 seconds.
          return touched && falling && apex > 0.05f && h < apex * 0.5f;
        },
        4.0);
    return apex;
  }
};

// Dropped from 2 m: a dead ball stays down; a bouncy one climbs back about bounciness² of the fall,
// whichever of the two surfaces is the bouncy one, unless the other swallows bounces.
TEST(MaterialsTest, BounceHeightFollowsTheBouncierSurface) {
  using phys::BounceCombine;
  struct Case { const char* name; float ball, ground; BounceCombine groundCombine; float low, high; };
  // The fall is 2 m, so 0.8 gives about 0.64 * 2 = 1.28 m and 0.5 gives about 0.5 m. In the net
  // the smaller 0.1 wins, about 0.02 m; 5 is held to 1, about the full 2 m.
  for (Case c : {Case{"dead ball on dead ground", 0, 0, BounceCombine::Bouncier, 0, 0.03f},
                 Case{"bouncy ball", 0.8f, 0, BounceCombine::Bouncier, 1.0f, 1.5f},
                 Case{"half bouncy ball", 0.5f, 0, BounceCombine::Bouncier, 0.3f, 0.7f},
                 Case{"dead ball on a trampoline", 0, 0.8f, BounceCombine::Bouncier, 1.0f, 1.5f},
                 Case{"bouncy ball into a net", 0.8f, 0.1f, BounceCombine::Deader, 0, 0.05f},
                 Case{"too bouncy is kept at one", 5.f, 0, BounceCombine::Bouncier, 1.6f, 2.05f}}) {
    SCOPED_TRACE(c.name);
    BallOnGround b({.bounciness = c.ball}, {.bounciness = c.ground, .bounceCombine = c.groundCombine}, {0, 2.11f, 0});
    float apex = b.firstBounce();
    EXPECT_GE(apex, c.low);
    EXPECT_LE(apex, c.high);
  }
}

TEST(MaterialsTest, AMaterialChangedDuringPlayTakesEffect) {
  BallOnGround b({}, {}, {0, 2.11f, 0});
  test::runFrames(*b.w.engine, 3);
  b.ballCollider->material.bounciness = 0.8f;
  EXPECT_GT(b.firstBounce(), 1.0f);
}

// A ball kicked along the grass: rolling resistance brings it to rest, without it the ball
// rolls on far.
TEST(MaterialsTest, RollingResistanceBringsARollingBallToRest) {
  auto roll = [](float resistance) {
    BallOnGround b({.friction = 0.8f, .rollingFriction = resistance}, {.friction = 0.8f}, {0, 0.115f, 0});
    b.rb->drag = 0;
    b.rb->angularDrag = 0;
    test::runFrames(*b.w.engine, 2);
    b.rb->setVelocity({0, 0, 6});
    // The spin matches the speed, 6 / 0.11 or about 54.5 rad/s, so the ball rolls from the start
    // instead of sliding first.
    b.rb->setAngularVelocity({6 / 0.11f, 0, 0});
    test::runSeconds(*b.w.engine, 6);
    return std::pair{b.ball->transform().position().z, b.rb->velocity().length()};
  };
  auto [freeDistance, freeSpeed] = roll(0);
  auto [grassDistance, grassSpeed] = roll(0.05f);
  EXPECT_GT(freeSpeed, 4.f);
  EXPECT_GT(freeDistance, 25.f);
  EXPECT_LT(grassSpeed, 0.05f);
  EXPECT_GT(grassDistance, 2.f) << "it still rolls out a way";
  EXPECT_LT(grassDistance, freeDistance * 0.6f);
}

}  // namespace
}  // namespace kt

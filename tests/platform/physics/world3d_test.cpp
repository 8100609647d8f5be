/*
 * Drives a 3D physics world through creation, stepping, forces and queries, and checks the poses,
 * velocities and events that come out. Most tests share a fixture with a static ground whose top
 * is at y = 0; its run helper steps the world and adds each step's events to a log, so contacts
 * can be counted over a whole run. Tests that compare two time scales, or need a scene without
 * ground, build their own worlds. Bodies carry a user number, by which events and ray hits are
 * matched to them.
 */
#include "platform/physics/world3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "event_log.h"

namespace kt::phys {
namespace {

// All tags are nonzero, so none can be mistaken for the 0 that user() gives for a dead handle.
constexpr std::uint64_t kGround = 1, kBall = 2, kBox = 3, kZone = 4;

class World3DTest : public ::testing::Test {
 protected:
  // Box sizes are half extents: 0.5 around a centre at y = -0.5 puts the ground's top at exactly
  // 0, which the distances in the tests rely on. A failed assertion here keeps the test body from
  // running.
  void SetUp() override {
    BodyDesc g;
    g.shapes = {Shape3::box({50, 0.5f, 50})};
    g.pose.position = {0, -0.5f, 0};
    g.user = kGround;
    ground = world.create(g);
    ASSERT_TRUE(ground.valid());
  }
  // Mass 1 makes an impulse equal the change in speed, and zero damping keeps free motion close to
  // plain arithmetic.
  BodyId ball(Vec3 at, bool gravity = true) {
    BodyDesc d;
    d.shapes = {Shape3::sphere(0.5f)};
    d.pose.position = at;
    d.mass = 1;
    d.gravity = gravity;
    d.linearDamping = 0;
    d.user = kBall;
    return world.create(d);
  }
  // Events are collected after every step, since a test that read them only at the end could not
  // count those of earlier steps.
  void run(int frames, float dt = 1.f / 60.f) {
    for (int i = 0; i < frames; ++i) {
      world.step(dt);
      log.add(world.events());
    }
  }
  World3D world;
  BodyId ground;
  test::EventLog log;
};

TEST_F(World3DTest, BadDescriptionsAreRefusedWithAReason) {
  struct Case {
    const char* what;
    BodyDesc desc;
  };
  BodyDesc noShape;
  BodyDesc negMass;
  negMass.shapes = {Shape3::sphere(1)};
  negMass.mass = -1;
  // Copies the sphere of negMass, and the mass is then put right, so that the pose is the only
  // fault left. dynTrigger is built the same way.
  BodyDesc nanPose = negMass;
  nanPose.mass = 1;
  nanPose.pose.position.x = NAN;
  BodyDesc dynPlane;
  dynPlane.shapes = {Shape3::plane()};
  dynPlane.mass = 1;
  BodyDesc zeroBox;
  zeroBox.shapes = {Shape3::box({0, 1, 1})};
  BodyDesc dynTrigger = negMass;
  dynTrigger.mass = 1;
  dynTrigger.trigger = true;
  for (const Case& c : {Case{"no shape", noShape}, Case{"negative mass", negMass}, Case{"NaN pose", nanPose},
                        Case{"dynamic plane", dynPlane}, Case{"empty box", zeroBox},
                        Case{"dynamic trigger", dynTrigger}}) {
    std::string why;
    EXPECT_FALSE(world.create(c.desc, &why).valid()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  // Only the ground is left: a refused description adds no body.
  EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(World3DTest, StaleHandleIsHarmlessAndDoesNotReachANewBody) {
  BodyId old = ball({0, 5, 0});
  world.destroy(old);
  BodyId fresh = ball({3, 5, 0});
  // The slot is reused, so the calls below prove that a handle is told apart by more than its
  // slot.
  EXPECT_EQ(old.slot, fresh.slot);
  world.setPose(old, {{100, 100, 100}, {}});
  world.setEnabled(old, false);
  world.addImpulse(old, {0, 100, 0});
  world.destroy(old);
  EXPECT_TRUE(world.alive(fresh));
  EXPECT_FALSE(world.alive(old));
  EXPECT_EQ(world.pose(fresh).position, (Vec3{3, 5, 0}));
  EXPECT_EQ(world.user(old), 0u);
}

TEST_F(World3DTest, TimeScaleZeroFreezesMotion) {
  BodyId b = ball({0, 10, 0});
  run(120, 0.f);
  // Compared exactly, as a step of zero time must not move the ball even slightly.
  EXPECT_EQ(world.pose(b).position, (Vec3{0, 10, 0}));
}

TEST(World3DTime, HalfTimeScaleHalvesDistanceAtConstantSpeed) {
  World3D full, half;
  BodyDesc d;
  d.shapes = {Shape3::sphere(0.5f)};
  d.mass = 1;
  d.gravity = false;
  d.linearDamping = 0;
  BodyId f = full.create(d), h = half.create(d);
  full.setLinearVelocity(f, {5, 0, 0});
  half.setLinearVelocity(h, {5, 0, 0});
  for (int i = 0; i < 100; ++i) {
    full.step(1.f / 60.f);
    half.step(0.5f / 60.f);
  }
  // In 100 frames the full world covers about 5 * 100 / 60 = 8.33 and the half one about 4.17.
  EXPECT_NEAR(half.pose(h).position.x / full.pose(f).position.x, 0.5f, 0.02f);
}

TEST(World3DTime, HalfTimeScaleFallsAsFarInTwiceTheFrames) {
  World3D a, b;
  BodyDesc d;
  d.shapes = {Shape3::sphere(0.5f)};
  d.pose.position = {0, 100, 0};
  d.mass = 1;
  d.linearDamping = 0;
  BodyId ia = a.create(d), ib = b.create(d);
  for (int i = 0; i < 60; ++i) a.step(1.f / 60.f);
  for (int i = 0; i < 120; ++i) b.step(0.5f / 60.f);
  float fa = 100 - a.pose(ia).position.y, fb = 100 - b.pose(ib).position.y;
  // Guards the comparison below, which two balls that never fell would also pass. One second of
  // fall is about 4.9.
  EXPECT_GT(fa, 3.f);
  EXPECT_NEAR(fb, fa, 0.05f * fa);
}

TEST_F(World3DTest, LongFrameRunsAtMostAFewSteps) {
  BodyId b = ball({0, 100, 0}, false);
  world.setLinearVelocity(b, {1, 0, 0});
  world.step(10.f);  // a stalled frame must not run ten seconds of physics
  // At speed 1 the distance equals the simulated time, so it shows how many fixed steps the call
  // ran.
  EXPECT_NEAR(world.pose(b).position.x, kMaxSubSteps * kFixedStep, 1e-3f);
}

TEST_F(World3DTest, RestingBallGivesOneContactEnter) {
  ball({0, 2, 0});
  // Three seconds: the ball lands in the first one and then lies on the ground, which must not
  // raise the event again.
  run(180);
  EXPECT_EQ(log.count(EventKind::ContactEnter, kGround, kBall), 1);
}

// A ball that strikes a wall and bounces clear within one step still raises its contact, at
// any speed and off a still or a moving (kinematic) wall.
TEST_F(World3DTest, ABallThatBouncesClearInOneStepRaisesItsContact) {
  struct Case { float speed; bool kinematic; };
  for (Case c : {Case{4, false}, Case{12, false}, Case{20, false}, Case{12, true}, Case{20, true}}) {
    SCOPED_TRACE(testing::Message() << c.speed << (c.kinematic ? " kinematic" : " static"));
    World3D w;
    BodyDesc wall;
    wall.shapes = {Shape3::box({2, 2, 0.3f})};
    wall.pose.position = {0, 2, 10};
    wall.kinematic = c.kinematic;
    wall.mass = c.kinematic ? 1.f : 0.f;
    wall.user = kBox;
    w.create(wall);
    BodyDesc d;
    d.shapes = {Shape3::sphere(0.11f)};
    d.pose.position = {0, 1, 0};
    d.mass = 0.43f;
    d.gravity = false;
    d.material.bounciness = 0.9f;
    d.user = kBall;
    BodyId b = w.create(d);
    // The wall's near face is at z = 9.7, so the ball touches it with its centre at 9.59. The
    // slowest case gets there in about 2.4 s, or 144 of the 200 frames; at speed 20 the ball moves
    // 0.33 a frame, three times its radius.
    w.setLinearVelocity(b, {0, 0, c.speed});
    test::EventLog seen;
    for (int i = 0; i < 200; ++i) {
      w.step(1.f / 60);
      seen.add(w.events());
    }
    EXPECT_LT(w.linearVelocity(b).z, 0.f) << "it bounced";
    // The order of the two bodies in the event is left open, so both are counted.
    EXPECT_EQ(seen.count(EventKind::ContactEnter, kBox, kBall) + seen.count(EventKind::ContactEnter, kBall, kBox), 1);
  }
}

TEST_F(World3DTest, ForceAppliesOverTheNextStepOnly) {
  BodyId b = ball({0, 10, 0});
  world.addForce(b, {0, 9.81f, 0});  // cancels gravity for one call
  // The force has to last through all the fixed steps of this call, or the ball would already sink
  // here.
  world.step(0.1f);
  EXPECT_NEAR(world.pose(b).position.y, 10.f, 1e-3f);
  world.step(0.1f);
  EXPECT_LT(world.pose(b).position.y, 9.99f);
}

TEST_F(World3DTest, ImpulseChangesVelocityAtOnce) {
  BodyId b = ball({0, 10, 0}, false);
  world.addImpulse(b, {2, 0, 0});
  // Read with no step in between: an impulse of 2 on mass 1 gives speed 2 straight away.
  EXPECT_NEAR(world.linearVelocity(b).x, 2.f, 1e-4f);
}

TEST_F(World3DTest, AxisLockFreezesFalling) {
  BodyId b = ball({0, 10, 0});
  // A false flag locks its axis; here only movement along y is held.
  world.setAxisLock(b, AxisLock{true, false, true, true, true, true});
  run(60);
  EXPECT_NEAR(world.pose(b).position.y, 10.f, 1e-4f);
}

TEST_F(World3DTest, GravityOffFloats) {
  BodyId b = ball({0, 10, 0});
  world.setGravityEnabled(b, false);
  run(60);
  EXPECT_NEAR(world.pose(b).position.y, 10.f, 1e-4f);
  // Gravity must also take hold again on a ball that has hung still for a second.
  world.setGravityEnabled(b, true);
  run(60);
  EXPECT_LT(world.pose(b).position.y, 9.f);
}

TEST_F(World3DTest, KinematicBodyIgnoresGravityAndPushes) {
  BodyId b = ball({0, 0.5f, 0}, true);
  BodyDesc k;
  k.shapes = {Shape3::box({0.5f, 0.5f, 0.5f})};
  k.pose.position = {-3, 0.5f, 0};
  k.kinematic = true;
  k.user = kBox;
  BodyId pusher = world.create(k);
  run(20);
  for (int i = 0; i < 100; ++i) {
    // The box moves 0.05 a step from x = -3 to 1.95 and meets the ball when its centre reaches -1.
    // One fixed step follows each move, so the ball is pushed along rather than jumped over.
    world.setPose(pusher, {{-3 + 0.05f * static_cast<float>(i), 0.5f, 0}, {}});
    run(1, kFixedStep);
  }
  EXPECT_NEAR(world.pose(pusher).position.y, 0.5f, 1e-4f);
  EXPECT_GT(world.pose(b).position.x, 1.f);
}

TEST_F(World3DTest, RaycastHitsAndHonoursMask) {
  BodyDesc z;
  z.shapes = {Shape3::box({1, 1, 1})};
  z.pose.position = {0, 5, 0};
  z.trigger = true;
  z.user = kZone;
  // The zone spans y = 4 to 6, right in the path of the rays below.
  world.create(z);
  auto hit = world.raycast({0, 10, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, kGround);  // zones are skipped by default
  EXPECT_NEAR(hit->distance, 10.f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 0.f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.f, 1e-3f);

  // The direction has length 2, yet the distance to the zone's top is still 10 - 6 = 4: it is
  // measured in world units, not in multiples of the direction.
  auto zoneHit = world.raycast({0, 10, 0}, {0, -2, 0}, 100, group::All);
  ASSERT_TRUE(zoneHit);
  EXPECT_EQ(zoneHit->user, kZone);
  EXPECT_NEAR(zoneHit->distance, 4.f, 1e-3f);

  EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}, 5));          // too short
  EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}, 100, group::Dynamic));
  EXPECT_FALSE(world.raycast({0, 10, 0}, {0, 0, 0}, 100));         // no direction
  EXPECT_FALSE(world.raycast({NAN, 10, 0}, {0, -1, 0}, 100));
}

TEST_F(World3DTest, OverlapPointAndSphere) {
  BodyDesc z;
  z.shapes = {Shape3::box({1, 1, 1})};
  z.pose.position = {0, 5, 0};
  z.trigger = true;
  z.user = kZone;
  BodyId zone = world.create(z);
  // Unlike a raycast, a point query finds zones without being given a mask.
  auto in = world.overlapPoint({0.5f, 5.5f, 0});
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0], zone);
  EXPECT_TRUE(world.overlapPoint({3, 5, 0}).empty());
  // The sphere reaches down to y = -0.3, into the ground, but stays far below the zone, so the
  // mask alone decides what is found.
  EXPECT_EQ(world.overlapSphere({0, 0.2f, 0}, 0.5f, group::Static).size(), 1u);
  EXPECT_TRUE(world.overlapSphere({0, 0.2f, 0}, 0.5f, group::Trigger).empty());
}

TEST_F(World3DTest, StaticCompoundFromPrimitives) {
  BodyDesc kerb;
  // The second argument of each shape is its offset within the body. The cylinder's 1 is a half
  // height: centred at y = 1, it tops out at 2, where the ray lands.
  kerb.shapes = {Shape3::box({1, 0.1f, 1}, {5, 0.1f, 0}), Shape3::cylinder(0.5f, 1, {-5, 1, 0})};
  kerb.user = kBox;
  ASSERT_TRUE(world.create(kerb).valid());
  auto top = world.raycast({-5, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->user, kBox);
  EXPECT_NEAR(top->point.y, 2.f, 1e-3f);
}

}  // namespace
}  // namespace kt::phys

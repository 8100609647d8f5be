/*
 * Runs rigid bodies, trigger zones and spatial queries in a ticking engine and compares them with
 * figures worked out by hand. Bodies are moved by an impulse, by a set velocity or, for the
 * kinematic crate, by writing the transform before each tick. Trigger results are collected in
 * ZoneLog components, while ray and point queries are asked of the scene's Physics3D directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/world/physics3d.h"
#include "tests/platform/world/world_fixture.h"

namespace kt {
namespace {

using test::WorldScene;
using test::ZoneLog;

TEST(Physics3DTest, ImpulseOf200UpRisesAndLands) {
  WorldScene w;
  Rigidbody* rb = nullptr;
  GameObject* box = nullptr;
  w.build([&](Scene& s) {
    test::ground(s);
    box = &s.create("Crate");
    box->transform().setPosition({0, 0.5f, 0});
    box->add<BoxCollider>();
    rb = &box->add<Rigidbody>();
    rb->mass = 10;
  });
  w.runUntil([] { return false; }, 0.5);  // settle on the ground
  float rest = box->transform().position().y;
  EXPECT_NEAR(rest, 0.5f, 0.05f);
  // An impulse is divided by the mass: 200 / 10 gives a speed of 20.
  rb->addForce({0, 200, 0}, ForceMode::Impulse);
  float peak = rest;
  bool landed = w.runUntil(
      [&] {
        peak = std::max(peak, box->transform().position().y);
        // The box must first have been 5 above its rest height; otherwise the first frame, still
        // close to the ground, would count as a landing.
        return peak > rest + 5 && box->transform().position().y < rest + 0.05f;
      },
      8.0);
  // 20 m/s up: about 20 m high, back down after about 4 s.
  EXPECT_GT(peak, rest + 15);
  EXPECT_LT(peak, rest + 25);
  EXPECT_TRUE(landed);
  w.runUntil([] { return false; }, 1.0);
  EXPECT_NEAR(box->transform().position().y, rest, 0.05f);
  EXPECT_LT(rb->velocity().length(), 0.2f);
}

TEST(Physics3DTest, TimeScaleZeroFreezesAndHalfHalvesTravel) {
  WorldScene w;
  GameObject* ball = nullptr;
  w.build([&](Scene& s) {
    ball = &s.create("Ball");
    ball->add<SphereCollider>();
    auto& rb = ball->add<Rigidbody>();
    // Without gravity and drag the speed stays at 4, so the distance depends on the time scale
    // alone.
    rb.useGravity = false;
    rb.drag = 0;
    rb.setVelocity({4, 0, 0});
  });
  // Returns the distance covered in this call only, starting from wherever the last one ended. The
  // seconds count ticked frames and are not scaled, and the time scale stays set afterwards.
  auto travel = [&](float scale, double seconds) {
    w.engine->setTimeScale(scale);
    float x0 = ball->transform().position().x;
    w.runUntil([] { return false; }, seconds);
    return ball->transform().position().x - x0;
  };
  float full = travel(1, 1);
  EXPECT_NEAR(full, 4, 0.2f);
  EXPECT_EQ(travel(0, 1), 0.f);
  EXPECT_NEAR(travel(0.5f, 1), full * 0.5f, 0.1f);
  EXPECT_NEAR(travel(1, 1), full, 0.1f);  // speed kept through the pause
}

// A kinematic crate carried by its transform straight through a zone.
struct ZonePass {
  const char* name;
  bool zoneOff;        // the zone's collider disabled before the crate arrives
  bool zoneHidden;     // the zone object hidden before the crate arrives
  bool crateOffInside; // the crate's collider disabled while it is inside the zone
  int enters, exits;
};

class ZonePassTest : public testing::TestWithParam<ZonePass> {};

TEST_P(ZonePassTest, RaisesOnlyWhatItShould) {
  const ZonePass& c = GetParam();
  WorldScene w;
  GameObject *crate = nullptr, *zoneObj = nullptr;
  ZoneLog* log = nullptr;
  ZoneLog* zoneLog = nullptr;
  w.build([&](Scene& s) {
    zoneObj = &test::zone(s, "Gate", {0, 1, 10}, {4, 2, 2});
    zoneLog = &zoneObj->add<ZoneLog>();
    crate = &s.create("Crate");
    crate->add<BoxCollider>();
    crate->add<Rigidbody>().isKinematic = true;
    log = &crate->add<ZoneLog>();
  });
  // Done after the scene is built but before the first tick, so no frame sees the zone in its
  // enabled state.
  if (c.zoneOff) zoneObj->get<BoxCollider>()->setEnabled(false);
  if (c.zoneHidden) zoneObj->setActive(false);
  // The crate goes from z 0 to 20 in steps of 0.1. With the zone from z 9 to 11 and half a crate
  // on either side, they overlap from about step 85 to step 115.
  for (int i = 0; i <= 200; ++i) {
    crate->transform().setPosition({0, 1, i * 0.1f});
    w.engine->tick(test::kFrame);
    // Step 100 puts the crate at the zone's centre. Switching off comes after the tick, so the
    // enter has been raised by then; the case expects no exit to follow.
    if (c.crateOffInside && i == 100) crate->get<BoxCollider>()->setEnabled(false);
  }
  EXPECT_EQ(static_cast<int>(log->enters.size()), c.enters);
  EXPECT_EQ(static_cast<int>(log->exits.size()), c.exits);
  EXPECT_EQ(static_cast<int>(zoneLog->enters.size()), c.zoneHidden ? 0 : c.enters);
  if (c.enters > 0) {
    EXPECT_EQ(log->enters.front(), "Gate");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZonePassTest,
                         testing::Values(ZonePass{"Plain", false, false, false, 1, 1},
                                         ZonePass{"ZoneDisabled", true, false, false, 0, 0},
                                         ZonePass{"ZoneHidden", false, true, false, 0, 0},
                                         ZonePass{"CrateDisabledInside", false, false, true, 1, 0}),
                         [](const testing::TestParamInfo<ZonePass>& p) { return std::string(p.param.name); });

TEST(Physics3DTest, RaycastAndPointTestFindObjects) {
  WorldScene w;
  GameObject *g = nullptr, *z = nullptr;
  w.build([&](Scene& s) {
    g = &test::ground(s);
    z = &test::zone(s, "Pond", {5, 1, 0}, {2, 2, 2});
  });
  w.engine->tick(test::kFrame);
  Physics3D& p = Physics3D::of(*w.scene);
  // The ground is 1 thick and centred at y -0.5, so its top is at 0 and the ray from y 10 meets it
  // after 10. The zone starts at x 4, out of the ray's way.
  auto hit = p.raycast({0, 10, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, g);
  EXPECT_NEAR(hit->distance, 10, 1e-3f);
  // Only the trigger group is asked for, so solid colliders stay out of the result.
  auto inside = p.overlapPoint({5, 1, 0}, phys::group::Trigger);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0], z);
  // No tick follows, so hiding an object has to take it out of queries at once.
  z->setActive(false);
  EXPECT_TRUE(p.overlapPoint({5, 1, 0}, phys::group::Trigger).empty());
}

}  // namespace
}  // namespace kt

// Zone enter/exit must come exactly once per overlap whatever kind of body passes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "event_log.h"
#include "platform/physics/character.h"
#include "platform/physics/world3d.h"

namespace kt::phys {
namespace {

constexpr std::uint64_t kGround = 1, kZone = 10, kMover = 20;

// Something that travels along X through the zone at about 2.5 m/s.
struct Mover {
  // Movers are owned and deleted through a pointer to this base, so the destructor must be
  // virtual.
  virtual ~Mover() = default;
  virtual BodyId id() const = 0;
  // Called before each step with the time at the end of that step, for movers that have to be
  // placed by hand.
  virtual void frame(float t) = 0;
};

// Gets its speed once and is then carried by the world. With no gravity or damping it stays at y =
// 1 and keeps 2.5 m/s, so frame() has nothing to do.
struct DynamicMover : Mover {
  explicit DynamicMover(World3D& w) : world(w) {
    BodyDesc d;
    d.shapes = {Shape3::sphere(0.4f)};
    d.pose.position = {-6, 1, 0};
    d.mass = 1;
    d.gravity = false;
    d.linearDamping = 0;
    d.user = kMover;
    body = w.create(d);
    w.setLinearVelocity(body, {2.5f, 0, 0});
  }
  BodyId id() const override { return body; }
  void frame(float) override {}
  World3D& world;
  BodyId body;
};

struct KinematicMover : Mover {
  explicit KinematicMover(World3D& w) : world(w) {
    BodyDesc d;
    d.shapes = {Shape3::box({0.4f, 0.4f, 0.4f})};
    d.pose.position = {-6, 1, 0};
    d.kinematic = true;
    d.user = kMover;
    body = w.create(d);
  }
  BodyId id() const override { return body; }
  // The position is worked out from the time instead of being added up, so it matches the other
  // movers: at t = 2.4 it is at x = 0.
  void frame(float t) override { world.setPose(body, {{-6 + 2.5f * t, 1, 0}, {}}); }
  World3D& world;
  BodyId body;
};

// The body belongs to the Character, so id() asks it for the handle. The walk velocity is set once
// and frame() stays empty.
struct CharacterMover : Mover {
  explicit CharacterMover(World3D& w) {
    CharacterDesc d;
    d.feet = {-6, 0, 0};
    d.user = kMover;
    ch = std::make_unique<Character>(w, d);
    ch->setWalkVelocity({2.5f, 0, 0});
  }
  BodyId id() const override { return ch->body(); }
  void frame(float) override {}
  std::unique_ptr<Character> ch;
};

using MakeMover = std::function<std::unique_ptr<Mover>(World3D&)>;

struct MoverCase {
  const char* name;
  MakeMover make;
};
// GoogleTest finds this by argument lookup and prints the case name in messages instead of the raw
// bytes of the struct.
void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }

class ZoneTest : public ::testing::TestWithParam<MoverCase> {
 protected:
  void SetUp() override {
    BodyDesc g;
    g.shapes = {Shape3::box({50, 0.5f, 50})};
    g.pose.position = {0, -0.5f, 0};
    g.user = kGround;
    world.create(g);
    // Sits on the ground: the box overlap with the ground must not count.
    BodyDesc z;
    z.shapes = {Shape3::box({1, 1, 1})};
    // Spans x from -1 to 1 and y from 0 to 2. A mover reaching 0.4 m to each side touches it from
    // about 1.84 s to 2.96 s.
    z.pose.position = {0, 1, 0};
    z.trigger = true;
    z.user = kZone;
    zone = world.create(z);
    mover = GetParam().make(world);
  }
  void run(float seconds) {
    // Cut down to whole frames: 2.4 s gives 144 frames, which take a mover 6 m, from x = -6 to the
    // centre.
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      // The time lives in the fixture, so a second run() carries on where the first stopped
      // instead of sending the kinematic mover back to the start.
      mover->frame(t += 1.f / 60.f);
      world.step(1.f / 60.f);
      log.add(world.events());
    }
  }
  World3D world;
  BodyId zone;
  // Declared after the world and so destroyed before it, because movers hold a reference to the
  // world or a Character built on it.
  std::unique_ptr<Mover> mover;
  test::EventLog log;
  float t = 0;
};

TEST_P(ZoneTest, EnterAndExitExactlyOnce) {
  // In 5 s a mover gets to x = 6.5, far beyond the zone, so both events must have come by then.
  run(5);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kMover), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kMover), 1);
  EXPECT_LT(log.first(EventKind::TriggerEnter, kZone, kMover), log.first(EventKind::TriggerExit, kZone, kMover));
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kGround), 0);
}

TEST_P(ZoneTest, DisabledBodyRaisesNothing) {
  // The kinematic mover is still given new poses while disabled, and those must not raise events
  // either.
  world.setEnabled(mover->id(), false);
  run(5);
  EXPECT_EQ(log.count(EventKind::TriggerEnter), 0);
  EXPECT_EQ(log.count(EventKind::TriggerExit), 0);
}

TEST_P(ZoneTest, DisabledZoneRaisesNothing) {
  world.setEnabled(zone, false);
  run(5);
  EXPECT_EQ(log.count(EventKind::TriggerEnter), 0);
}

TEST_P(ZoneTest, DisablingInsideForgetsTheOverlapSilently) {
  run(2.4f);  // centre of the zone
  // Fatal if it fails: without an enter first, a missing exit would prove nothing.
  ASSERT_EQ(log.count(EventKind::TriggerEnter, kZone, kMover), 1);
  world.setEnabled(mover->id(), false);
  run(3);
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kMover), 1);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kMover), 0);
}

TEST_P(ZoneTest, DestroyedZoneRaisesNoExit) {
  run(2.4f);
  ASSERT_EQ(log.count(EventKind::TriggerEnter, kZone, kMover), 1);
  world.destroy(zone);
  run(3);
  EXPECT_EQ(log.count(EventKind::TriggerExit), 0);
}

// The last argument supplies the suffix of each test name, so case names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ZoneTest,
    ::testing::Values(MoverCase{"Dynamic", [](World3D& w) -> std::unique_ptr<Mover> { return std::make_unique<DynamicMover>(w); }},
                      MoverCase{"Kinematic", [](World3D& w) -> std::unique_ptr<Mover> { return std::make_unique<KinematicMover>(w); }},
                      MoverCase{"Character", [](World3D& w) -> std::unique_ptr<Mover> { return std::make_unique<CharacterMover>(w); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ZoneBackAndForth, EachNewOverlapIsOneMoreEnter) {
  World3D world;
  BodyDesc z;
  z.shapes = {Shape3::sphere(1)};
  z.trigger = true;
  z.user = kZone;
  world.create(z);
  BodyDesc k;
  k.shapes = {Shape3::sphere(0.2f)};
  k.kinematic = true;
  k.user = kMover;
  BodyId b = world.create(k);
  test::EventLog log;
  for (int pass = 0; pass < 3; ++pass) {
    // Two steps inside, then two outside: the repeated position shows that staying in or out
    // raises nothing new, so three passes give three enters and three exits.
    for (float x : {0.f, 0.f, 5.f, 5.f}) {
      world.setPose(b, {{x, 0, 0}, {}});
      world.step(kFixedStep);
      log.add(world.events());
    }
  }
  EXPECT_EQ(log.count(EventKind::TriggerEnter, kZone, kMover), 3);
  EXPECT_EQ(log.count(EventKind::TriggerExit, kZone, kMover), 3);
}

TEST(ZoneShape, BoxApproximationIsNotEnough) {
  // The mover passes through the corner of the sphere zone's bounding box but never the sphere.
  World3D world;
  BodyDesc z;
  z.shapes = {Shape3::sphere(1)};
  z.trigger = true;
  z.user = kZone;
  world.create(z);
  BodyDesc k;
  k.shapes = {Shape3::sphere(0.1f)};
  k.kinematic = true;
  k.user = kMover;
  BodyId b = world.create(k);
  test::EventLog log;
  // The centre is about 1.2 from the origin, more than the two radii together (1.1). Yet 0.85 on
  // each axis lies within the box of half size 1, so a test by boxes alone would report an enter.
  world.setPose(b, {{0.85f, 0.85f, 0}, {}});
  for (int i = 0; i < 5; ++i) {
    world.step(kFixedStep);
    log.add(world.events());
  }
  EXPECT_EQ(log.count(EventKind::TriggerEnter), 0);
}

}  // namespace
}  // namespace kt::phys

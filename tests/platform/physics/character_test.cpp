/*
 * Runs a character controller against box obstacles in a real world and checks where its feet end
 * up. The fixture builds a floor with its top at y = 0, drops a character on it and lets it
 * settle, so tests start from a standing state. Walking is set once as a velocity, and then world
 * steps alone move the character.
 */
#include "platform/physics/character.h"

#include <gtest/gtest.h>

namespace kt::phys {
namespace {

class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box({50, 0.5f, 50}, {0, -0.5f, 0});
    CharacterDesc d;
    d.feet = {0, 0.5f, 0};
    ch = std::make_unique<Character>(world, d);
    run(0.5f);
  }
  void box(Vec3 half, Vec3 at) {
    BodyDesc b;
    b.shapes = {Shape3::box(half)};
    b.pose.position = at;
    world.create(b);
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.step(1.f / 60.f);
  }
  World3D world;
  // Declared after world, so it is destroyed first, while the world it was created in still
  // exists.
  std::unique_ptr<Character> ch;
};

TEST_F(CharacterTest, FallsAndStandsOnTheGround) {
  EXPECT_TRUE(ch->grounded());
  EXPECT_NEAR(ch->feet().y, 0.f, 0.05f);
}

TEST_F(CharacterTest, WalksAtTheWantedSpeed) {
  ch->setWalkVelocity({2, 5, 0});  // the vertical part is ignored
  run(1);
  EXPECT_NEAR(ch->feet().x, 2.f, 0.1f);
  EXPECT_NEAR(ch->feet().y, 0.f, 0.05f);
}

TEST_F(CharacterTest, SlidesAlongAWall) {
  box({0.5f, 2, 10}, {2.5f, 2, 0});  // wall face at x = 2
  ch->setWalkVelocity({2, 0, 2});
  run(2);
  EXPECT_LT(ch->feet().x, 2.f - 0.25f);
  // The body's width keeps the feet short of the face, between 1.5 and 1.75, while z must still
  // cover most of its free 2 * 2 = 4.
  EXPECT_GT(ch->feet().x, 1.5f);
  EXPECT_GT(ch->feet().z, 3.5f);
}

TEST_F(CharacterTest, StepsUpAKerbButNotAWall) {
  struct Case {
    float height;
    bool climbs;
  };
  for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
    // A fresh world for each height, so the first kerb is not in the way of the second walker.
    World3D w;
    BodyDesc g;
    g.shapes = {Shape3::box({50, 0.5f, 50})};
    g.pose.position = {0, -0.5f, 0};
    w.create(g);
    BodyDesc kerb;
    kerb.shapes = {Shape3::box({5, c.height / 2, 5})};
    kerb.pose.position = {6, c.height / 2, 0};
    w.create(kerb);
    CharacterDesc d;
    Character walker(w, d);
    walker.setWalkVelocity({2, 0, 0});
    // Three seconds at speed 2 would cover 6 on open floor; the kerb's near face is at x = 6 - 5 =
    // 1.
    for (int i = 0; i < 180; ++i) w.step(1.f / 60.f);
    if (c.climbs) {
      EXPECT_GT(walker.feet().x, 3.f) << c.height;
      EXPECT_NEAR(walker.feet().y, c.height, 0.05f) << c.height;
    } else {
      EXPECT_LT(walker.feet().x, 1.f) << c.height;
    }
  }
}

TEST_F(CharacterTest, WalksOffAnEdgeAndFalls) {
  ch->teleport({0, 5, 30});
  box({1, 0.5f, 1}, {0, 4.5f, 30});  // small platform
  run(0.5f);
  ASSERT_NEAR(ch->feet().y, 5.f, 0.05f);
  ch->setWalkVelocity({3, 0, 0});
  run(2);
  EXPECT_NEAR(ch->feet().y, 0.f, 0.05f);
  EXPECT_TRUE(ch->grounded());
}

}  // namespace
}  // namespace kt::phys

// The goal on its pitch: a shot is a goal, a miss or a save, decided once per ball however
// often the ball meets the zones afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/props/goal.h"
#include "kit/props/shot_judge.h"
#include "platform/world/colliders3d.h"
#include "tests/platform/world/world_fixture.h"

namespace kt::props {
namespace {

using test::WorldScene;

struct Shot {
  WorldScene w;
  GameObject* ball = nullptr;
  ShotJudge* judge = nullptr;
  std::vector<std::string> outcomes;
  int goalAreaEntries = 0;

  explicit Shot(bool withKeeper = false) {
    w.build([&](Scene& s) {
      test::ground(s).get<BoxCollider>()->material = {.friction = 0.8f, .rollingFriction = 0.02f};
      buildGoal(s, nullptr, "Goal", {.at = {0, 0, 11}});
      if (withKeeper) {
        GameObject& keeper = s.create("Keeper");
        keeper.tag = "keeper";
        keeper.transform().setPosition({0, 0, 10.5f});
        keeper.transform().setRotation(Quat::axisAngle({0, 1, 0}, 180));
        auto& body = keeper.add<CapsuleCollider>();
        body.center = {0, 0.7f, 0};
        body.radius = 0.35f;
        body.height = 1.4f;
        keeper.add<Rigidbody>().isKinematic = true;
      }
      ball = &buildFootball(s, nullptr, "Football", {0, 0.11f, 0});
      judge = &ball->add<ShotJudge>();
      judge->onOutcome = [this](const std::string& o) { outcomes.push_back(o); };
      ball->add<test::ZoneLog>();
    });
  }
  void kick(Vec3 velocity) {
    test::runFrames(*w.engine, 2);
    auto* rb = ball->get<Rigidbody>();
    rb->isKinematic = false;
    rb->addForce(velocity, ForceMode::VelocityChange);
  }
  void run(double seconds) {
    auto* log = ball->get<test::ZoneLog>();
    w.runUntil([] { return false; }, seconds);
    for (const std::string& t : log->enters) goalAreaEntries += t == "goalArea";
  }
};

TEST(GoalTest, EachShotHasOneOutcome) {
  struct Case { const char* name; Vec3 velocity; bool keeper; const char* outcome; };
  for (Case c : {Case{"low into the corner", {1.6f, 2.2f, 14}, false, "goal"},
                 Case{"rolled along the grass", {-0.5f, 0, 12}, false, "goal"},
                 Case{"wide of the post", {4.5f, 2, 13}, false, "miss"},
                 Case{"over the bar", {0, 9, 14}, false, "miss"},
                 Case{"out over the touchline", {12, 1, 3}, false, "miss"},
                 Case{"straight at the keeper", {0, 2.5f, 13}, true, "save"},
                 Case{"hard at the keeper", {0, 3, 18}, true, "save"}}) {
    SCOPED_TRACE(c.name);
    Shot s(c.keeper);
    s.kick(c.velocity);
    s.run(4);
    ASSERT_EQ(s.outcomes.size(), 1u);
    EXPECT_EQ(s.outcomes[0], c.outcome);
    EXPECT_EQ(s.judge->outcome, c.outcome);
  }
}

// A ball that drops into the net stays there; one that goes in again after leaving the goal
// area (it bounced out, or was put back by hand) is still one goal.
TEST(GoalTest, AGoalIsCountedOnceHoweverOftenTheBallGoesIn) {
  Shot s;
  s.kick({0, 2, 14});
  s.run(3);
  ASSERT_EQ(s.outcomes, std::vector<std::string>{"goal"});
  EXPECT_GT(s.ball->transform().position().z, 11.2f) << "the net holds the ball";
  EXPECT_LT(s.ball->transform().position().z, 11 + 1.6f + 0.1f);
  for (int i = 0; i < 2; ++i) {
    s.ball->transform().setPosition({0, 0.5f, 9});
    s.run(0.3);
    s.ball->transform().setPosition({0, 0.5f, 12});
    s.run(0.3);
  }
  EXPECT_GE(s.goalAreaEntries, 3) << "the zone saw the ball come in each time";
  EXPECT_EQ(s.outcomes.size(), 1u);
  s.judge->Reset();
  s.ball->transform().setPosition({0, 0.5f, 9});
  s.run(0.3);
  s.ball->transform().setPosition({0, 0.5f, 12});
  s.run(0.3);
  EXPECT_EQ(s.outcomes.size(), 2u) << "a new shot counts again";
}

// The posts and crossbar are solid and lively: a ball struck at the post comes back out.
TEST(GoalTest, TheBallRingsOffThePost) {
  Shot s;
  s.ball->transform().setPosition({2.57f, 1.0f, 8});
  s.kick({0, 0, 12});
  float leastZ = 99;
  bool hit = false;
  s.w.runUntil(
      [&] {
        float z = s.ball->transform().position().z;
        if (z > 10.5f) hit = true;
        if (hit) leastZ = std::min(leastZ, z);
        return false;
      },
      1.2);
  EXPECT_TRUE(hit);
  EXPECT_LT(leastZ, 10.f) << "it came back off the post";
}

}  // namespace
}  // namespace kt::props

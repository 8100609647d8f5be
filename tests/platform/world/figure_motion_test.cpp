// The figure's motions that follow something outside the clock (a crank, the ground covered),
// the one-shot kick and side steps, and the reach of a hand or the head towards a target.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/components.h"
#include "platform/world/figure.h"
#include "platform/world/figure_pose.h"
#include "platform/world/figure_reach.h"
#include "tests/platform/world/world_fixture.h"

namespace kt {
namespace {

using test::WorldScene;

struct Kid {
  WorldScene w;
  GameObject* root = nullptr;
  Animator* anim = nullptr;
  FigurePose* pose = nullptr;
  Kid() {
    w.build([&](Scene& s) { root = &buildFigure(s, "Kid", {}); });
    anim = root->get<Animator>();
    pose = root->get<FigurePose>();
  }
  void run(double seconds) { w.runUntil([] { return false; }, seconds); }
  Vec3 at(const std::string& part) const { return root->find("Model/Body/" + part)->transform().position(); }
};

// The rider's legs are where the crank is, however long it took to get there.
TEST(FigureMotionTest, PedallingLegsFollowTheCrank) {
  Kid k;
  k.anim->setBool("isRiding", true);
  auto legsAt = [&](float crank) {
    k.anim->setFloat("crank", crank);
    k.run(0.1);
    EXPECT_EQ(k.pose->stateName(), "pedal");
    return std::pair{k.pose->current()[Joint::LegL], k.pose->current()[Joint::LegR]};
  };
  auto [l0, r0] = legsAt(3.0f);
  for (float crank : {0.1f, 0.3f, 0.55f, 0.8f}) {
    SCOPED_TRACE(crank);
    auto [l, r] = legsAt(3 + crank);
    auto [lHalf, rHalf] = legsAt(3.5f + crank);
    EXPECT_NEAR(l.x, rHalf.x, 0.01f) << "the right leg is half a turn behind the left";
    EXPECT_NEAR(r.x, lHalf.x, 0.01f);
  }
  auto [lTurn, rTurn] = legsAt(7.0f);
  EXPECT_NEAR(lTurn.x, l0.x, 0.01f) << "a whole turn brings the legs back";
  EXPECT_NEAR(rTurn.x, r0.x, 0.01f);
  auto [lQuarter, rQuarter] = legsAt(7.25f);
  EXPECT_GT(std::fabs(lQuarter.x - l0.x), 15.f) << "the legs move with the crank";
  k.run(1.0);  // time alone, the crank still: the legs stay
  EXPECT_NEAR(k.pose->current()[Joint::LegL].x, lQuarter.x, 0.01f);
}

// A runner's stride follows the ground it covers: strides per metre stay the same at any speed.
TEST(FigureMotionTest, RunnersStrideFollowsItsSpeed) {
  auto strides = [](float speed) {
    Kid k;
    k.anim->setBool("isRaceStarted", true);
    int crossings = 0;
    float last = 0;
    k.w.runUntil(
        [&] {
          Vec3 p = k.root->transform().position();
          k.root->transform().setPosition(p + Vec3{0, 0, speed * test::kFrame});
          float a = k.pose->current()[Joint::LegL].x - k.pose->current()[Joint::LegR].x;
          if ((a > 0) != (last > 0)) ++crossings;
          last = a;
          return false;
        },
        4);
    EXPECT_EQ(k.pose->stateName(), "run");
    EXPECT_NEAR(k.pose->speed(), speed, 0.05f);
    return crossings;
  };
  int still = strides(0), jog = strides(1.5f), sprint = strides(3.5f);
  EXPECT_LE(still, 1) << "standing on the start line the legs hold";
  EXPECT_GE(jog, 6);
  EXPECT_NEAR(static_cast<float>(sprint) / static_cast<float>(jog), 3.5f / 1.5f, 0.5f);
}

// Each one-shot looks like what it names at its height.
TEST(FigureMotionTest, KickAndSideStepsMoveTheRightFoot) {
  struct Case { const char* trigger; double at; const char* foot; Vec3 way; };
  for (Case c : {Case{"Kick", 0.42, "LegR/KneeR/Shoe", {0, 0, 1}}, Case{"StepLeft", 0.16, "LegL/KneeL/Shoe", {-1, 0, 0}},
                 Case{"StepRight", 0.16, "LegR/KneeR/Shoe", {1, 0, 0}}}) {
    SCOPED_TRACE(c.trigger);
    Kid k;
    k.run(0.3);
    Vec3 rest = k.at(c.foot);
    k.anim->setTrigger(c.trigger);
    k.run(c.at);
    float moved = dot(k.at(c.foot) - rest, c.way);
    EXPECT_GT(moved, 0.08f) << "the foot goes that way";
    k.run(1.0);
    EXPECT_EQ(k.pose->stateName(), "idle") << "and the figure stands again";
    EXPECT_LT(distance(k.at(c.foot), rest), 0.03f);
  }
}

TEST(FigureMotionTest, TwoBoneSolutionReachesOrClamps) {
  const float upper = 0.2f, lower = 0.19f;
  const Vec3 root{0, 1, 0}, pole{0, 0, -1};
  struct Case { const char* name; Vec3 target; bool reached; float endDistance; };
  for (Case c : {Case{"in reach, ahead", {0.1f, 1.1f, 0.25f}, true, 0},
                 Case{"in reach, overhead", {0, 1.33f, 0}, true, 0},
                 Case{"just in reach", {0.389f, 1, 0}, true, 0},
                 Case{"out of reach", {1, 1, 0}, false, 1 - 0.39f},
                 Case{"closer than the folded limb", {0, 1.005f, 0}, false, 0.005f},
                 Case{"on the root itself", root, false, 0.01f}}) {
    SCOPED_TRACE(c.name);
    TwoBoneReach r = solveTwoBone(root, c.target, upper, lower, pole);
    EXPECT_EQ(r.reached, c.reached);
    EXPECT_NEAR(distance(r.joint, root), upper, 1e-4f) << "the bones keep their lengths";
    EXPECT_NEAR(distance(r.end, r.joint), lower, 1e-3f);
    EXPECT_NEAR(distance(r.end, c.target), c.endDistance, 2e-3f);
    if (c.reached || distance(c.target, root) > upper + lower) {
      // Pointing at the target: the end lies on the line from the root.
      Vec3 toTarget = (c.target - root).normalized(), toEnd = (r.end - root).normalized();
      EXPECT_GT(dot(toTarget, toEnd), 0.999f);
    }
  }
  // The bend goes to the pole's side.
  for (Vec3 p : {Vec3{0, 0, -1}, Vec3{0, 0, 1}, Vec3{1, 0, 0}}) {
    TwoBoneReach r = solveTwoBone(root, {0, 1.3f, 0}, upper, lower, p);
    EXPECT_GT(dot(r.joint - root, p), 0.05f);
  }
}

// The keeper's right hand goes to its goal, by weight; the head turns to look.
TEST(FigureMotionTest, HandAndHeadReachForTheirGoals) {
  Kid k;
  k.run(0.2);
  const Vec3 shoulder = k.at("ArmR");
  struct Case { const char* name; Vec3 target; float weight; float within; };
  for (Case c : {Case{"up and out", shoulder + Vec3{0.2f, 0.25f, 0.1f}, 1, 0.02f},
                 Case{"ahead", shoulder + Vec3{0, -0.05f, 0.33f}, 1, 0.02f},
                 Case{"out of reach: as near as the arm goes", shoulder + Vec3{1.2f, 0.4f, 0}, 1, 1.3f - 0.4f}}) {
    SCOPED_TRACE(c.name);
    k.anim->setIKPosition(AvatarIKGoal::RightHand, c.target);
    k.anim->setIKPositionWeight(AvatarIKGoal::RightHand, c.weight);
    k.run(0.1);
    // The hand's centre sits a little short of the forearm's end.
    EXPECT_LT(distance(k.at("ArmR/ElbowR/Hand"), c.target), c.within + 0.01f);
  }
  k.anim->setIKPositionWeight(AvatarIKGoal::RightHand, 0);
  k.run(0.1);
  EXPECT_LT(k.at("ArmR/ElbowR/Hand").y, shoulder.y - 0.3f) << "with no weight the arm hangs again";

  for (Vec3 look : {Vec3{2, 1.3f, 2}, Vec3{-2, 0.2f, 1.5f}}) {
    k.anim->setLookAtPosition(look);
    k.anim->setLookAtWeight(1);
    k.run(0.1);
    Transform& head = k.root->find("Model/Body/Head")->transform();
    Vec3 facing = head.rotation().rotate({0, 0, 1});
    Vec3 toLook = (look - (head.position() + Vec3{0, 0.2f, 0})).normalized();
    EXPECT_GT(dot(facing, toLook), 0.97f);
  }
}

}  // namespace
}  // namespace kt

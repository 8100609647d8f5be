/*
 * Drives a built figure through its animator parameters inside a ticking one-scene engine and
 * checks the state and pose that come out. A parameter set on the Animator shows only after later
 * frames, in which the FigurePose picks a row of its table and blends towards it, so the tests run
 * some time between setting and checking. Results are read in two places: the pose itself, and the
 * local rotations of the joint objects under "Model", which show that the pose reached the scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/components.h"
#include "platform/core/renderables.h"
#include "platform/world/figure.h"
#include "platform/world/figure_pose.h"
#include "tests/platform/world/world_fixture.h"

namespace kt {
namespace {

using test::WorldScene;

// Holds a figure together with the engine that runs it. The three pointers refer to objects owned
// by the scene in w, so they are usable only while this struct lives.
struct FigureScene {
  WorldScene w;
  GameObject* root = nullptr;
  Animator* anim = nullptr;
  FigurePose* pose = nullptr;

  explicit FigureScene(FigureLook look = {}) {
    w.build([&](Scene& s) { root = &buildFigure(s, "Kid", look); });
    anim = root->get<Animator>();
    pose = root->get<FigurePose>();
  }
  // The condition never holds, so the full time is always spent: 0.2 s is 12 frames.
  void run(double seconds) { w.runUntil([] { return false; }, seconds); }
  // The result of find is used directly, so the joint has to exist in the model.
  Quat jointRotation(Joint j) const { return root->find(std::string("Model/") + pathTo(j))->transform().localRotation; }
  static std::string pathTo(Joint j) {
    switch (j) {
      case Joint::Body: return "Body";
      case Joint::Head: return "Body/Head";
      case Joint::ArmL: return "Body/ArmL";
      case Joint::ArmR: return "Body/ArmR";
      case Joint::ElbowL: return "Body/ArmL/ElbowL";
      case Joint::ElbowR: return "Body/ArmR/ElbowR";
      case Joint::LegL: return "Body/LegL";
      case Joint::LegR: return "Body/LegR";
      case Joint::KneeL: return "Body/LegL/KneeL";
      case Joint::KneeR: return "Body/LegR/KneeR";
      default: return "";
    }
  }
};

// Makes the state's own condition true. A float goes 0.5 past the threshold, since the comparison
// is "above": a threshold of 0.1 is raised with 0.6.
void raise(Animator& a, const FigureState& s) {
  switch (s.kind) {
    case ParamKind::Bool: a.setBool(s.parameter, true); break;
    case ParamKind::Trigger: a.setTrigger(s.parameter); break;
    case ParamKind::FloatAbove: a.setFloat(s.parameter, s.threshold + 0.5f); break;
    case ParamKind::IntEquals: a.setInteger(s.parameter, static_cast<int>(s.threshold)); break;
  }
}

// Angle in degrees between two rotations. A quaternion and its negative are the same rotation,
// hence the absolute value; the cap at 1 keeps rounding from pushing acos out of its range and
// giving NaN. For a quarter turn the dot product is about 0.707, acos gives 45 degrees, and
// doubling gives 90.
float rotationDifference(Quat a, Quat b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2 * std::acos(std::fmin(1.f, d)) * kRadToDeg;
}

TEST(FigureTest, BuildsABodyWithEveryJointAndBrightParts) {
  FigureScene f({.shirt = Color::rgb(0x22cc88), .height = 1.5f, .hairStyle = HairStyle::Bunches});
  for (int j = 0; j < kJointCount; ++j) {
    auto joint = static_cast<Joint>(j);
    ASSERT_NE(f.root->find("Model/" + FigureScene::pathTo(joint)), nullptr) << jointName(joint);
    EXPECT_EQ(f.pose->joints[static_cast<std::size_t>(j)].get(), f.root->find("Model/" + FigureScene::pathTo(joint)));
  }
  EXPECT_NE(f.root->find("Model/Body/Head/Eye"), nullptr);
  EXPECT_NE(f.root->find("Model/Body/Head/Smile"), nullptr);
  EXPECT_NE(f.root->find("Model/Body/Head/BunchL"), nullptr);
  EXPECT_EQ(f.root->find("Model/Body/Torso")->get<MeshRenderer>()->color, Color::rgb(0x22cc88));
  // The height of the look: the top of the hair is near 1.5 m above the feet.
  GameObject* hair = f.root->find("Model/Body/Head/Hair");
  float top = hair->transform().position().y + hair->transform().lossyScale().y * 0.5f;
  EXPECT_NEAR(top, 1.5f, 0.1f);
}

// Every state of the table, raised through its parameter, shows a pose of its own.
TEST(FigureTest, EveryStatePosesDifferentlyFromIdle) {
  FigureScene idle;
  idle.run(1.0);
  ASSERT_EQ(idle.pose->stateName(), "idle");
  const Pose rest = idle.pose->current();
  for (const FigureState& s : standardFigureStates().states) {
    SCOPED_TRACE(s.name);
    // A new figure for each state, so no parameter or running one shot carries over from the row
    // before.
    FigureScene f;
    f.run(0.2);
    raise(*f.anim, s);
    // One shots are looked at halfway, held states once they have settled.
    double at = s.loop ? 0.9 : (s.duration > 0 ? s.duration : s.keys.back().at) * 0.45;
    // A one shot with no duration of its own is timed by its last key: with that key at 1.0 s the
    // pose is read at 0.45 s, before it ends.
    f.run(at);
    EXPECT_EQ(f.pose->stateName(), s.name);
    EXPECT_GT(poseDistance(f.pose->current(), rest), 10.f);
    // The largest change over the joints counts, so a state that turns a single joint still
    // passes.
    float moved = 0;
    for (int j = 0; j < kJointCount; ++j)
      moved = std::fmax(moved, rotationDifference(f.jointRotation(static_cast<Joint>(j)),
                                                   idle.jointRotation(static_cast<Joint>(j))));
    EXPECT_GT(moved, 8.f) << "the joints show the pose";
    EXPECT_FALSE(f.anim->isTriggerSet(s.parameter)) << "a trigger is consumed once acted on";
  }
}

// Counts how often the legs change places by watching the sign of the difference between their x
// angles. A full stride swaps them twice, so it gives two crossings.
int legSwings(float forward, double seconds) {
  FigureScene f;
  f.anim->setFloat("Forward", forward);
  f.anim->setBool("isWalking", true);
  int crossings = 0;
  float last = 0;
  // The condition serves as a per-frame sampler and returns false so that the whole time is run.
  f.w.runUntil(
      [&] {
        float a = f.pose->current()[Joint::LegL].x - f.pose->current()[Joint::LegR].x;
        // Zero counts as not positive, so starting from 0 the first frame with a positive
        // difference already adds one.
        if ((a > 0) != (last > 0)) ++crossings;
        last = a;
        return false;
      },
      seconds);
  EXPECT_EQ(f.pose->stateName(), "walk");
  return crossings;
}

TEST(FigureTest, WalkPaceFollowsTheSpeed) {
  int slow = legSwings(0.3f, 4), fast = legSwings(1.f, 4);
  EXPECT_GE(fast, 8);
  EXPECT_GT(fast, slow * 2);
  EXPECT_GE(slow, 2) << "a slow walk still steps";
}

// The checks fall 0.1, 0.6 and 1.2 s after the trigger, so the jump has to last longer than 0.6 s
// and be over by 1.2 s.
TEST(FigureTest, OneShotPlaysToItsEndThenTheTableDecidesAgain) {
  FigureScene f;
  f.run(0.5);
  f.anim->setTrigger("Jump");
  f.run(0.1);
  EXPECT_EQ(f.pose->stateName(), "jump");
  f.anim->setFloat("Forward", 1);  // walking off mid-jump: the jump lands first
  f.run(0.5);
  EXPECT_EQ(f.pose->stateName(), "jump");
  f.run(0.6);
  EXPECT_EQ(f.pose->stateName(), "walk");
  f.anim->setFloat("Forward", 0);
  f.run(1.0);
  EXPECT_EQ(f.pose->stateName(), "idle");
}

TEST(FigureTest, SwitchingBlendsInsteadOfSnapping) {
  FigureScene f;
  f.run(0.5);
  const Pose before = f.pose->current();
  f.anim->setBool("isWinner", true);
  // A single frame, to catch the blend at its start; it may cover less than 30% of the whole
  // change.
  f.run(1.0 / 60);
  float firstStep = poseDistance(f.pose->current(), before);
  f.run(1.0);
  float whole = poseDistance(f.pose->current(), before);
  EXPECT_LT(firstStep, whole * 0.3f);
  EXPECT_GT(whole, 100.f);  // arms up
}

TEST(FigureTest, AStoppedAnimatorHoldsThePoseAndPauseFreezesIt) {
  FigureScene f;
  f.anim->setFloat("Forward", 1);
  f.run(0.4);
  f.anim->setEnabled(false);
  Pose held = f.pose->current();
  // Frames keep ticking here; only the animator is off, and the pose has to stay exactly equal.
  f.run(0.5);
  EXPECT_EQ(poseDistance(f.pose->current(), held), 0.f);
  f.anim->setEnabled(true);
  f.w.engine->setTimeScale(0);
  held = f.pose->current();
  f.run(0.5);
  EXPECT_LT(poseDistance(f.pose->current(), held), 0.01f);
}

// A game adds its own state as a row of data, ahead of the shared ones.
TEST(FigureTest, AGameAddsAStateAsData) {
  FigureScene f;
  Pose bow;
  bow[Joint::Body] = {40, 0, 0};
  bow[Joint::Head] = {20, 0, 0};
  // Being first, this row wins over walking although Forward stays at 1 to the end of the test.
  f.pose->table.addFirst({.name = "bow", .parameter = "bowNumber", .kind = ParamKind::IntEquals, .threshold = 2,
                          .keys = {{0, bow}}, .blendSeconds = 0.1f});
  f.anim->setFloat("Forward", 1);
  // The row asks for exactly 2, so 1 leaves the walk in charge.
  f.anim->setInteger("bowNumber", 1);
  f.run(0.5);
  EXPECT_EQ(f.pose->stateName(), "walk");
  f.anim->setInteger("bowNumber", 2);
  // Five times the 0.1 s blend, so the body angle has settled near 40.
  f.run(0.5);
  EXPECT_EQ(f.pose->stateName(), "bow");
  EXPECT_NEAR(f.pose->current()[Joint::Body].x, 40, 0.5f);
}

}  // namespace
}  // namespace kt

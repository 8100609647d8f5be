// The scripted mode's steering commands against toy bodies with no physics: `drive` hands a
// behaviour's throttle/brake/steer to a route follower, `walk` holds the arrow keys toward a
// point as the main camera sees it, `set` writes a field or a class-wide value.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/script_runner.h"
#include "platform/motion/motion_math.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

// A car reduced to its one control value: speed from throttle and brake, a turn from steer.
class ToyCar : public Behaviour {
  KT_BEHAVIOUR(ToyCar)
 public:
  float throttle = 0, brake = 0, steer = 0;
  float speed = 0;
  void describe(Fields& f) override {
    f.field("throttle", throttle);
    f.field("brake", brake);
    f.field("steer", steer);
  }
  void update() override {
    float dt = engine().time().deltaTime;
    speed = std::clamp(speed + (throttle * 4 - brake * 8) * dt, 0.f, 8.f);
    float yaw = motion::yawOf(transform().forward()) - steer * 90 * dt;
    transform().setRotation(Quat::axisAngle({0, 1, 0}, yaw));
    transform().setPosition(transform().position() + motion::forwardFromYaw(yaw) * (speed * dt));
  }
};

// Walks along the view's axes at 3 m/s while the arrow keys are held.
class ToyWalker : public Behaviour {
  KT_BEHAVIOUR(ToyWalker)
 public:
  Handle<GameObject> view;
  void update() override {
    Input& in = engine().input();
    Vec3 f = view->transform().forward();
    f.y = 0;
    f = f * (1 / f.length());
    Vec3 r = cross(f, Vec3{0, 1, 0});
    float x = (in.key("right") ? 1.f : 0.f) - (in.key("left") ? 1.f : 0.f);
    float z = (in.key("up") ? 1.f : 0.f) - (in.key("down") ? 1.f : 0.f);
    transform().setPosition(transform().position() + (r * x + f * z) * (3 * engine().time().deltaTime));
  }
};

class Tally : public Behaviour {
  KT_BEHAVIOUR(Tally)
 public:
  static inline int round = 0;
  int count = 0;
  std::vector<int> log;
  void describe(Fields& f) override { f.field("count", count).field("log", log); }
};

GameObject& point(Scene& s, const std::string& name, Vec3 at, GameObject* parent = nullptr) {
  GameObject& o = s.create(name, parent);
  o.transform().setPosition(at);
  return o;
}

struct Steer : ::testing::Test {
  std::unique_ptr<Engine> e = test::makeEngine();
  std::ostringstream out;
  void SetUp() override {
    Tally::round = 0;
    e->statics().add("Tally", "round", Tally::round);
    e->registerScene("Yard", [](Scene& s) {
      auto& cam = point(s, "Camera", {0, 5, -10});
      cam.tag = "MainCamera";
      cam.add<Camera>();
      auto& car = point(s, "Car", {0, 0, 0});
      car.add<ToyCar>();
      // A bend: north, then east.
      auto& route = s.create("Route");
      point(s, "A", {0, 0, 15}, &route);
      point(s, "B", {5, 0, 25}, &route);
      point(s, "C", {-15, 0, 30}, &route);
      point(s, "End", {-30, 0, 30});
      auto& walker = point(s, "Walker", {0, 0, 0});
      walker.add<ToyWalker>().view = &cam;
      walker.add<Tally>();
      point(s, "Goal", {-8, 0, 6});
    });
    e->loadSceneNow("Yard");
  }
  int play(const std::string& script) {
    out.str("");
    ScriptRunner r(*e, script, out);
    for (int i = 0; i < 100000 && !r.finished(); ++i) {
      r.advance();
      if (!r.finished()) e->tick(test::kFrame);
    }
    return r.exitCode();
  }
  Vec3 at(const char* name) { return e->find(name)->transform().position(); }
};

TEST_F(Steer, DriveFollowsEveryPointAndStopsJustPastTheLast) {
  ASSERT_EQ(play("drive ToyCar along Route End 60\n"), 0) << out.str();
  EXPECT_NE(out.str().find("ok line 1: drive ToyCar along Route End 60"), std::string::npos) << out.str();
  Vec3 p = at("Car");
  EXPECT_LT((p - Vec3{-30, 0, 30}).length(), 4) << p.x << " " << p.z;
  EXPECT_GT(e->find("Car")->get<ToyCar>()->brake, 0) << "it brakes at the end";
  // By the object's name too; one point is a route.
  ASSERT_EQ(play("drive Car along Goal 60\n"), 0) << out.str();
  EXPECT_LT((at("Car") - at("Goal")).length(), 4);
}

TEST_F(Steer, DriveAndWalkFailClearlyAndLetGo) {
  struct Case { const char* line; const char* message; };
  for (Case c : {Case{"drive ToyCar along Route End 0.5\n", "the route was not driven in time: "},
                 Case{"drive Walker along End 5\n", "nothing on Walker has throttle, brake and steer"},
                 Case{"drive ToyCar along Nowhere 5\n", "no object at Nowhere"},
                 Case{"walk Walker to Goal 0.5\n", "not there in time"},
                 Case{"walk Walker to Nowhere 5\n", "no object at Nowhere"}}) {
    SCOPED_TRACE(c.line);
    e->loadSceneNow("Yard");
    EXPECT_EQ(play(c.line), 1);
    EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    e->tick(test::kFrame);  // key events reach the game on the next frame
    EXPECT_FALSE(e->input().key("up") || e->input().key("left")) << "keys left held";
  }
  EXPECT_EQ(play("drive ToyCar along End\nwalk Walker Goal 3\n"), 2);
}

// The keys follow the view: turned round, the same goal takes the other keys.
TEST_F(Steer, WalkHoldsTheKeysTowardTheGoalAsTheCameraSeesIt) {
  for (float camYaw : {0.f, 180.f, 90.f}) {
    SCOPED_TRACE(camYaw);
    e->loadSceneNow("Yard");
    e->find("Camera")->transform().setRotation(Quat::axisAngle({0, 1, 0}, camYaw));
    ASSERT_EQ(play("walk Walker to Goal 10\n"), 0) << out.str();
    EXPECT_LT((at("Walker") - at("Goal")).length(), 1.2f);
    e->tick(test::kFrame);
    EXPECT_FALSE(e->input().key("up") || e->input().key("down") || e->input().key("left") || e->input().key("right"));
  }
}

TEST_F(Steer, SetWritesFieldsAndClassWideValues) {
  ASSERT_EQ(play("set Tally.count 4\nset Tally.round 2\nexpect value Tally.count 4\n"), 0) << out.str();
  EXPECT_EQ(Tally::round, 2);
  EXPECT_EQ(play("set Tally.count many\nset Tally.log 3\nset Tally.nothing 1\n"), 1);
  const std::string s = out.str();
  EXPECT_NE(s.find("error line 1: many does not fit Tally.count"), std::string::npos) << s;
  EXPECT_NE(s.find("error line 2: Tally.log cannot be written"), std::string::npos) << s;
  EXPECT_NE(s.find("error line 3: Tally has no field nothing"), std::string::npos) << s;
}

}  // namespace
}  // namespace kt

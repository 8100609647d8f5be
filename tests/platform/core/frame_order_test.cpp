/*
 * Pins down which behaviour callbacks run in a frame, in what order, and what happens when objects
 * appear, vanish or are switched during a pass. Recorders append "label:callback" to a shared
 * list, which the tests compare after ticking the engine by hand. Many tests tick once to get the
 * start callbacks out of the way, then clear the list and check the next frame. A first tick of
 * 0.001 s is too short for a fixed step, while 0.02 s brings one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

using Events = std::vector<std::string>;

// Writes every callback it receives, tagged with its own label.
class Recorder : public Behaviour {
  KT_BEHAVIOUR(Recorder)
 public:
  Recorder(Events& out, std::string label) : out_(out), label_(std::move(label)) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixed"); }
  void update() override {
    // Noted before the hook runs, so events the hook causes are listed after this behaviour's own
    // update.
    note("update");
    if (onUpdate) onUpdate();
  }
  void onAnimatorIK(int) override { note("ik"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void describe(Fields& f) override { f.op("Ping", [this] { note("ping"); }); }
  // Lets a test change the scene in the middle of the update pass; left empty, it does nothing.
  std::function<void()> onUpdate;

 private:
  void note(const char* what) { out_.push_back(label_ + ":" + what); }
  Events& out_;
  std::string label_;
};

// Keeps the events of one label and strips the label, so {"a:awake", "b:update"} with "a" gives
// {"awake"}. The colon is part of the match, so label "s" does not pick up "s1:update".
Events only(const Events& all, const std::string& label) {
  Events out;
  for (auto& e : all)
    if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
  return out;
}

TEST(FrameOrder, CallbacksOfOneBehaviourFromCreationToRemoval) {
  Events ev;  // outlives the engine, whose end removes the recorders
  auto e = test::makeEngine();
  e->registerScene("Test", [&](Scene& s) { s.create("A").add<Recorder>(ev, "a"); });
  ASSERT_TRUE(e->loadSceneNow("Test"));
  EXPECT_EQ(ev, (Events{"a:awake", "a:enable"}));  // nothing more until the first frame
  // One tick of 0.02 s is long enough for one fixed step, and start has to come before it.
  e->tick(0.02f);
  EXPECT_EQ(only(ev, "a"), (Events{"awake", "enable", "start", "fixed", "update", "late"}));
  ev.clear();
  e->scene().remove(*e->scene().find("A"));
  EXPECT_TRUE(ev.empty()) << "removal waits for the end of the frame";
  // The object marked for removal still gets its whole frame, and only then disable and destroy.
  e->tick(0.02f);
  EXPECT_EQ(ev, (Events{"a:fixed", "a:update", "a:late", "a:disable", "a:destroy"}));
}

TEST(FrameOrder, BehavioursRunInCreationOrder) {
  Events ev;  // outlives the engine, whose end removes the recorders
  auto e = test::makeEngine();
  e->registerScene("Test", [&](Scene& s) {
    auto& parent = s.create("P");
    s.create("C", &parent).add<Recorder>(ev, "c");  // created first, though a child
    // P is older than C, but its recorder is added after C's. The order follows the behaviours, so
    // c comes before p, and each pass finishes for all three before the next pass begins.
    parent.add<Recorder>(ev, "p");
    s.create("Q").add<Recorder>(ev, "q");
  });
  e->loadSceneNow("Test");
  ev.clear();
  e->tick(0.001f);  // no fixed step
  EXPECT_EQ(ev, (Events{"c:start", "p:start", "q:start", "c:update", "p:update", "q:update", "c:late", "p:late",
                        "q:late"}));
}

TEST(FrameOrder, TemplateSpawnedMidFrameStartsNextFrameBeforeItsFirstUpdate) {
  Events ev;  // outlives the engine, whose end removes the recorders
  auto e = test::makeEngine();
  // The first triple is the position and the last the scale, as the checks at the end show. The
  // lambda gives the spawned root its recorder.
  Template t{"Spawned", {1, 2, 3}, {}, {2, 2, 2}, "Untagged",
             [&](GameObject& root) { root.add<Recorder>(ev, "s"); }};
  e->registerScene("Test", [&](Scene& s) {
    auto& r = s.create("Spawner").add<Recorder>(ev, "m");
    r.onUpdate = [&] {
      // The first tick is frame 1, so the spawn happens once, in the second tick.
      if (e->time().frameCount == 2) e->scene().spawn(t);
    };
  });
  e->loadSceneNow("Test");
  e->tick(0.001f);
  ev.clear();
  e->tick(0.001f);  // frame 2: the spawner spawns during its update
  // Awake and enable run inside spawn itself, so they land between the spawner's update and late
  // update. The new object gets no late update this frame because it has not started yet.
  EXPECT_EQ(ev, (Events{"m:update", "s:awake", "s:enable", "m:late"}));
  ev.clear();
  e->tick(0.001f);
  EXPECT_EQ(ev, (Events{"s:start", "m:update", "s:update", "m:late", "s:late"}));
  GameObject* spawned = e->scene().find("Spawned");
  ASSERT_NE(spawned, nullptr);
  EXPECT_FLOAT_EQ(spawned->transform().position().y, 2);
  EXPECT_FLOAT_EQ(spawned->transform().localScale.x, 2);
  EXPECT_EQ(t.name, "Spawned");
}

TEST(FrameOrder, HiddenObjectsGetNoCallbacksAndWakeOnceShown) {
  Events ev;  // outlives the engine, whose end removes the recorders
  auto e = test::makeEngine();
  e->registerScene("Test", [&](Scene& s) {
    auto& parent = s.create("P");
    // The parent is hidden before the child exists, so the child's recorder is never active during
    // loading and even its awake is held back.
    parent.setActive(false);
    s.create("C", &parent).add<Recorder>(ev, "c");
  });
  e->loadSceneNow("Test");
  test::runFrames(*e, 3);
  EXPECT_TRUE(ev.empty());
  GameObject* p = e->scene().find("P");
  p->setActive(true);
  // Showing the parent runs the child's callbacks inside setActive, without waiting for a tick.
  EXPECT_EQ(ev, (Events{"c:awake", "c:enable"}));
  p->setActive(false);
  p->setActive(true);
  EXPECT_EQ(ev, (Events{"c:awake", "c:enable", "c:disable", "c:enable"})) << "awake runs once";
  ev.clear();
  e->tick(0.001f);
  // Start was still due after being hidden and shown again, and it runs once, ahead of the first
  // update.
  EXPECT_EQ(ev, (Events{"c:start", "c:update", "c:late"}));
}

TEST(FrameOrder, AnimationPassRunsBetweenUpdateAndLateUpdateOnAnimatedObjectsOnly) {
  Events ev;
  auto e = test::makeEngine();
  e->registerScene("Test", [&](Scene& s) {
    auto& figure = s.create("Figure");
    figure.add<Animator>().setBool("isWalking", true);
    figure.add<Recorder>(ev, "f");
    s.create("Plain").add<Recorder>(ev, "p");
  });
  e->loadSceneNow("Test");
  e->tick(0.001f);
  ev.clear();
  e->tick(0.001f);
  // The animation callback comes after every update and before any late update, and only f gets it
  // because only its object has an Animator.
  EXPECT_EQ(ev, (Events{"f:update", "p:update", "f:ik", "f:late", "p:late"}));
  // Switching off the Animator drops just the animation callback. The recorder beside it keeps its
  // other passes, and the stored parameter keeps its value.
  e->scene().find("Figure")->get<Animator>()->setEnabled(false);
  ev.clear();
  e->tick(0.001f);
  EXPECT_EQ(ev, (Events{"f:update", "p:update", "f:late", "p:late"}));
  EXPECT_TRUE(e->scene().find("Figure")->get<Animator>()->getBool("isWalking"));
}

TEST(FrameOrder, FixedStepsFollowScaledTime) {
  int steps = 0;
  auto e = test::makeEngine();
  struct Counter : Behaviour {
    int* n;
    explicit Counter(int* c) : n(c) {}
    void fixedUpdate() override { ++*n; }
  };
  e->registerScene("Test", [&](Scene& s) { s.create("A").add<Counter>(&steps); });
  e->loadSceneNow("Test");
  test::runSeconds(*e, 1.0);
  // Fixed steps are 0.02 s apart, so a second holds 50, with one step of slack for where the
  // frames fall. Half speed gives 25, and a scale of 0 gives none.
  EXPECT_NEAR(steps, 50, 1);
  steps = 0;
  e->setTimeScale(0.5f);
  test::runSeconds(*e, 1.0);
  EXPECT_NEAR(steps, 25, 1);
  steps = 0;
  e->setTimeScale(0);
  test::runSeconds(*e, 1.0);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(e->time().deltaTime, 0.f);
}

// A behaviour that changes the others mid-pass: each case names what its update does to the
// next behaviour, and which of the next one's callbacks still run in that frame.
TEST(FrameOrder, ChangesMadeDuringAPassReachLaterBehavioursAtOnce) {
  // act is what a does to b during a's update; frame lists b's events in that same frame and next
  // those in the one after.
  struct Case {
    const char* what;
    std::function<void(Scene&, GameObject&)> act;
    Events frame, next;
  };
  // In the first four cases b is changed before its turn in the update pass, so it gets neither
  // update nor late update. Removal at the frame's end is the exception: b finishes both before it
  // is disabled and destroyed.
  std::vector<Case> cases = {
      {"disabled", [](Scene&, GameObject& b) { b.get<Recorder>()->setEnabled(false); }, {"disable"}, {}},
      {"hidden", [](Scene&, GameObject& b) { b.setActive(false); }, {"disable"}, {}},
      {"parent hidden", [](Scene&, GameObject& b) { b.parent()->setActive(false); }, {"disable"}, {}},
      {"removed now", [](Scene& s, GameObject& b) { s.removeNow(b); }, {"disable", "destroy"}, {}},
      {"removed at the frame's end", [](Scene& s, GameObject& b) { s.remove(b); },
       {"update", "late", "disable", "destroy"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Events ev;
    auto e = test::makeEngine();
    e->registerScene("Test", [&](Scene& s) {
      // A must be created before B, so that its hook runs before B's turn in the same pass. Holder
      // exists so that one case can hide B through its parent.
      auto& a = s.create("A").add<Recorder>(ev, "a");
      auto& holder = s.create("Holder");
      s.create("B", &holder).add<Recorder>(ev, "b");
      a.onUpdate = [&] {
        if (e->time().frameCount == 2) c.act(e->scene(), *e->scene().find("Holder/B"));
      };
    });
    e->loadSceneNow("Test");
    e->tick(0.001f);
    ev.clear();
    e->tick(0.001f);
    EXPECT_EQ(only(ev, "b"), c.frame);
    ev.clear();
    e->tick(0.001f);
    EXPECT_EQ(only(ev, "b"), c.next);
  }
}

TEST(FrameOrder, ReEnabledBehaviourRunsAgainFromTheNextPass) {
  Events ev;
  auto e = test::makeEngine();
  e->registerScene("Test", [&](Scene& s) { s.create("A").add<Recorder>(ev, "a"); });
  e->loadSceneNow("Test");
  e->tick(0.001f);
  auto* a = e->scene().find("A")->get<Recorder>();
  // Two switches go off here, the behaviour's own and its object's. Turning the behaviour back on
  // is not enough while the object is hidden; it comes back when the object is shown.
  a->setEnabled(false);
  e->scene().find("A")->setActive(false);
  e->tick(0.001f);
  a->setEnabled(true);
  e->tick(0.001f);
  ev.clear();
  e->scene().find("A")->setActive(true);
  e->tick(0.001f);
  // Enable comes from setActive and the rest from the tick. There is no second awake or start,
  // since both ran before the pause.
  EXPECT_EQ(ev, (Events{"a:enable", "a:update", "a:late"}));
}

TEST(FrameOrder, CreatedDuringUpdateWaitsForItsStartThenJoinsTheEnd) {
  Events ev;
  auto e = test::makeEngine();
  e->registerScene("Test", [&](Scene& s) {
    auto& m = s.create("Maker").add<Recorder>(ev, "m");
    s.create("Z").add<Recorder>(ev, "z");
    m.onUpdate = [&] {
      // The new recorder wakes inside the hook, so its awake and enable fall between the updates
      // of m and z.
      if (e->time().frameCount == 2) e->scene().create("New").add<Recorder>(ev, "n");
    };
  });
  e->loadSceneNow("Test");
  e->tick(0.001f);
  ev.clear();
  e->tick(0.001f);
  EXPECT_EQ(ev, (Events{"m:update", "n:awake", "n:enable", "z:update", "m:late", "z:late"}))
      << "no update or late update before its start";
  ev.clear();
  // This longer tick includes a fixed step, which shows n starting before all passes and then
  // standing last in each of them.
  e->tick(0.02f);
  EXPECT_EQ(ev, (Events{"n:start", "m:fixed", "z:fixed", "n:fixed", "m:update", "z:update", "n:update", "m:late",
                        "z:late", "n:late"}));
}

TEST(FrameOrder, SurvivingObjectsRunFirstThenTheSceneInCreationOrder) {
  Events ev;
  auto e = test::makeEngine();
  e->registerScene("First", [&](Scene& s) {
    s.create("S1").add<Recorder>(ev, "s1");
    auto& kept = s.create("Kept");
    kept.add<Recorder>(ev, "k");
    s.create("S2").add<Recorder>(ev, "s2");
    // Kept was created between S1 and S2, yet its recorder runs ahead of both as soon as it is
    // marked to survive.
    e->keepAcrossScenes(kept);
  });
  e->registerScene("Second", [&](Scene& s) {
    s.create("T1").add<Recorder>(ev, "t1");
    s.create("T2").add<Recorder>(ev, "t2");
  });
  e->loadSceneNow("First");
  e->tick(0.001f);
  ev.clear();
  e->tick(0.001f);
  EXPECT_EQ(ev, (Events{"k:update", "s1:update", "s2:update", "k:late", "s1:late", "s2:late"}));
  e->loadSceneNow("Second");
  e->tick(0.001f);
  // Clearing here drops the removal events of the first scene and the start events of the second,
  // leaving one plain frame to compare.
  ev.clear();
  e->tick(0.02f);
  EXPECT_EQ(ev, (Events{"k:fixed", "t1:fixed", "t2:fixed", "k:update", "t1:update", "t2:update", "k:late",
                        "t1:late", "t2:late"}));
}

// Each pass lists only the classes that override its callback; an override the class hides
// from outside, or one made by a class below a declared one, still runs.
class OnlyLate : public Behaviour {
  KT_BEHAVIOUR(OnlyLate)
 public:
  explicit OnlyLate(Events& out) : out_(out) {}

 protected:
  Events& out_;

 private:
  void lateUpdate() override { out_.push_back("hidden:late"); }
};

// Declares no KT_BEHAVIOUR of its own and inherits the private lateUpdate, so its type must be
// found to have both callbacks.
class LateAndUpdate : public OnlyLate {
 public:
  using OnlyLate::OnlyLate;
  void update() override { out_.push_back("below:update"); }
};

TEST(FrameOrder, OverridesAreFoundWhateverTheirAccessOrDepth) {
  // The passes a class needs are worked out from its type at compile time, one bit for each pass.
  // Recorder has to override the callback of every pass counted in kEveryFramePass, so a newly
  // added pass needs an override there too.
  static_assert(frameCallbacksOf<Behaviour>() == 0);
  static_assert(frameCallbacksOf<Recorder>() == kEveryFramePass);
  static_assert((frameCallbacksOf<LateAndUpdate>() & (kUpdatePass | kLateUpdatePass)) == (kUpdatePass | kLateUpdatePass));
  Events ev;
  auto e = test::makeEngine();
  e->registerScene("Test", [&](Scene& s) {
    s.create("A").add<OnlyLate>(ev);
    s.create("B").add<LateAndUpdate>(ev);
    s.create("C").add<Behaviour>();
  });
  e->loadSceneNow("Test");
  e->tick(0.02f);
  // The update pass comes first and holds only B; the late pass then runs A and B in creation
  // order. The plain Behaviour on C adds nothing.
  EXPECT_EQ(ev, (Events{"below:update", "hidden:late", "hidden:late"}));
  EXPECT_EQ(e->scene().passList(kUpdatePass).size(), 1u);
  EXPECT_EQ(e->scene().passList(kFixedUpdatePass).size(), 0u);
}

}  // namespace
}  // namespace kt

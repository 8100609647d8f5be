/*
 * Exercises the scene's object tree through a real engine: active flags, parenting, sibling order,
 * removal and spawning from a template. The fixture loads an empty scene, each test builds the
 * objects it needs there, and results are read back through the tree or through Handles. remove()
 * leaves the object in place until the frame ends, while removeNow() acts within the call, so the
 * removal tests hold Handles, which read as null once the object has gone.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

struct Counter : Behaviour {
  KT_BEHAVIOUR(Counter)
 public:
  int value = 0;
  void describe(Fields& f) override { f.field("value", value); }
};

// The scene's builder creates nothing, so object counts and name lookups see only what the test
// itself made.
struct Objects : ::testing::Test {
  std::unique_ptr<Engine> e = test::makeEngine();
  Scene& s() { return e->scene(); }
  void SetUp() override {
    e->registerScene("Test", [](Scene&) {});
    e->loadSceneNow("Test");
  }
};

TEST_F(Objects, ShownFlagFollowsTheHierarchy) {
  auto& a = s().create("A");
  auto& b = s().create("B", &a);
  auto& c = s().create("C", &b);
  // Changes A's own flag alone; C reads as hidden because its ancestors count too.
  a.setActive(false);
  EXPECT_FALSE(c.activeInHierarchy());
  EXPECT_TRUE(c.activeSelf());
  c.setActive(false);
  a.setActive(true);
  EXPECT_TRUE(b.activeInHierarchy());
  EXPECT_FALSE(c.activeInHierarchy());
  c.setParent(nullptr);
  EXPECT_FALSE(c.activeInHierarchy()) << "own flag still off";
}

TEST_F(Objects, ReparentingKeepsOrResetsWorldPlacement) {
  auto& p = s().create("P");
  p.transform().localPosition = {10, 0, 0};
  p.transform().localScale = {2, 2, 2};
  p.transform().localRotation = Quat::euler({0, 90, 0});
  auto& kept = s().create("Kept");
  kept.transform().localPosition = {1, 2, 3};
  // Keeping the world placement means recomputing the local values: under a parent scaled by 2,
  // the local scale has to become 0.5 for the world scale to stay 1.
  kept.setParent(&p, true);
  Vec3 w = kept.transform().position();
  EXPECT_NEAR(w.x, 1, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(w.z, 3, 1e-4);
  EXPECT_NEAR(kept.transform().lossyScale().x, 1, 1e-4);

  auto& local = s().create("Local");
  local.transform().localPosition = {1, 0, 0};
  // Here the local values stay and the world ones follow: (1, 0, 0) doubles to (2, 0, 0), the
  // quarter turn takes it to (0, 0, -2), and the parent's offset gives (10, 0, -2).
  local.setParent(&p, false);
  EXPECT_NEAR(local.transform().localPosition.x, 1, 1e-5);
  Vec3 lw = local.transform().position();  // rotated 90° about y, scaled by 2
  EXPECT_NEAR(lw.x, 10, 1e-4);
  EXPECT_NEAR(lw.z, -2, 1e-4);
  Vec3 e1 = local.transform().eulerAngles();
  EXPECT_NEAR(e1.y, 90, 1e-3);
}

TEST_F(Objects, ChildrenKeepOrderAndSiblingPosition) {
  auto& p = s().create("P");
  for (const char* n : {"A", "B", "C"}) s().create(n, &p);
  EXPECT_EQ(p.child(1)->name, "B");
  // The order becomes C, A, B, which moves B from index 1 to 2.
  p.child(2)->setSiblingIndex(0);
  EXPECT_EQ(p.child(0)->name, "C");
  EXPECT_EQ(p.find("B")->siblingIndex(), 2);
  EXPECT_EQ(p.child(7), nullptr);
  EXPECT_EQ(s().find("P/A"), p.find("A"));
}

TEST_F(Objects, RemovalIsHarmlessTwiceAndReferencesReadAbsent) {
  auto& a = s().create("A");
  auto& child = s().create("Child", &a);
  Handle<GameObject> ha(&a), hc(&child);
  s().remove(a);
  s().remove(a);
  s().remove(child);
  EXPECT_TRUE(ha) << "still there until the frame ends";
  e->tick(test::kFrame);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hc);
  EXPECT_EQ(s().find("A"), nullptr);

  auto& b = s().create("B");
  Handle<GameObject> hb(&b);
  s().removeNow(b);
  EXPECT_FALSE(hb);
  EXPECT_EQ(s().find("B"), nullptr);
  e->tick(test::kFrame);
}

TEST_F(Objects, RemovalAfterADelayRunsOnGameTime) {
  auto& a = s().create("A");
  Handle<GameObject> h(&a);
  s().removeAfter(a, 1);
  // The delay counts scaled time, so two seconds of frames at scale 0 use up none of it.
  e->setTimeScale(0);
  test::runSeconds(*e, 2);
  EXPECT_TRUE(h);
  e->setTimeScale(1);
  test::runSeconds(*e, 1.1);
  EXPECT_FALSE(h);
}

TEST_F(Objects, BehaviourRemovingItsOwnObjectMidUpdateIsSafe) {
  struct SelfRemover : Behaviour {
    void update() override {
      scene().removeNow(gameObject());
      // The behaviour must stay usable until its update returns, since this second call still goes
      // through scene() and gameObject() after the removal.
      scene().removeNow(gameObject());
    }
  };
  for (int i = 0; i < 3; ++i) s().create("R").add<SelfRemover>();
  test::runFrames(*e, 2);
  EXPECT_EQ(s().objectCount(), 0u);
}

TEST_F(Objects, TemplateSpawnsIndependentCopies) {
  Template t;
  t.name = "Balloon";
  t.tag = "Balloon";
  t.position = {0, 5, 0};
  // Runs for each spawn with that copy's new root, so every copy owns its Counter and child;
  // setting a's value to 1 leaves b's at 7.
  t.build = [](GameObject& root) {
    root.add<Counter>().value = 7;
    root.scene().create("String", &root);
  };
  auto& a = s().spawn(t);
  auto& b = s().spawn(t, {3, 0, 0}, {});
  b.name = "Balloon2";
  a.get<Counter>()->value = 1;
  EXPECT_EQ(b.get<Counter>()->value, 7);
  EXPECT_NE(b.find("String"), nullptr);
  EXPECT_FLOAT_EQ(b.transform().position().x, 3);
  // Both copies are found although b was renamed, because the tag is separate from the name.
  EXPECT_EQ(s().findWithTag("Balloon").size(), 2u);
  EXPECT_EQ(s().findByClass("Counter"), a.get<Counter>());
}

}  // namespace
}  // namespace kt

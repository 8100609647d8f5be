/*
 * Checks that a button press reaches its operation whether bound by member pointer, by name or to
 * a plain callable, and that fields and operations listed in describe() are found by name. The
 * fixture puts two controllers on one object and binds six buttons in different ways. The tests
 * then press, retarget or remove, and read the counters and the engine's log.
 */
#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

class Counter : public Behaviour {
  KT_BEHAVIOUR(Counter)
 public:
  int plays = 0, taken = 0, unnamed = 0;
  float speed = 1;
  Handle<GameObject> panel;
  void Play() { ++plays; }
  void Take(int n) { taken += n; }
  // Absent from describe(), so a button bound to it gets an empty operation name and can run only
  // through the member pointer.
  void NotInTheTable() { ++unnamed; }
  void describe(Fields& f) override {
    f.field("speed", &Counter::speed).field("panel", &Counter::panel).op("Play", &Counter::Play).op("Take", &Counter::Take);
  }
};

class Other : public Behaviour {
  KT_BEHAVIOUR(Other)
 public:
  int plays = 0;
  void describe(Fields& f) override { f.op("Play", [this] { ++plays; }); }
};

struct Bindings : ::testing::Test {
  std::unique_ptr<Engine> e = test::makeEngine();
  Counter* c = nullptr;
  Other* other = nullptr;
  Button* b[6] = {};
  void SetUp() override {
    // The builder runs inside loadSceneNow and fills the fixture's pointers. They point at objects
    // of that scene, so c and other must not be used once their object is removed.
    e->registerScene("Test", [this](Scene& s) {
      auto& obj = s.create("Controller");
      c = &obj.add<Counter>();
      other = &obj.add<Other>();
      for (int i = 0; i < 6; ++i) b[i] = &s.create("Button" + std::to_string(i)).add<Button>();
      b[0]->bind(*c, &Counter::Play);
      b[1]->bind(*c, &Counter::Take, 3);
      b[2]->bind(*c, &Counter::NotInTheTable);
      b[3]->bind(*c, "Play");
      b[4]->bind(*c, "Missing");
      b[5]->bind([this] { ++c->unnamed; });
    });
    e->loadSceneNow("Test");
  }
};

TEST_F(Bindings, MemberPointersCarryTheirNameAndRunTheOperation) {
  EXPECT_EQ(b[0]->operation, "Play");
  EXPECT_EQ(b[1]->operation, "Take");
  EXPECT_EQ(b[1]->argument, Value(3));
  EXPECT_EQ(b[2]->operation, "") << "no name: not in the table";
  // Buttons 0 and 3 both play, button 1 takes 3, buttons 2 and 5 both raise unnamed, and button 4
  // only logs its missing name.
  for (Button* x : b) x->click();
  EXPECT_EQ(c->plays, 2);
  EXPECT_EQ(c->taken, 3);
  EXPECT_EQ(c->unnamed, 2);
  EXPECT_TRUE(e->log().contains("Operation Counter.Missing does not exist"));
}

TEST_F(Bindings, ResolvesTellsWhetherAPressWouldRunSomething) {
  bool expected[] = {true, true, true, true, false, true};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b[i]->resolves(), expected[i]) << i;
  // Pointed by hand at another controller: the name decides, never the old member pointer.
  b[2]->target = other;
  // Button 2 has no operation name to look up on the new target, so nothing is left to run.
  EXPECT_FALSE(b[2]->resolves());
  b[0]->target = other;
  b[0]->click();
  EXPECT_EQ(other->plays, 1);
  EXPECT_EQ(c->plays, 0);
  // Both controllers sit on this object, so button 0, now aimed at the other one, loses its target
  // along with buttons 1 and 3.
  e->scene().removeNow(c->gameObject());
  for (int i : {0, 1, 3}) EXPECT_FALSE(b[i]->resolves()) << i;
  b[1]->click();
  EXPECT_TRUE(e->log().contains("is bound to nothing"));
}

TEST_F(Bindings, MemberPointerFieldsAndOperationsByName) {
  const Fields& f = c->fields();
  ASSERT_NE(f.findField("speed"), nullptr);
  EXPECT_TRUE(f.findField("speed")->set(Value(2.5f)));
  EXPECT_FLOAT_EQ(c->speed, 2.5f);
  EXPECT_EQ(f.findField("panel")->set, nullptr) << "references are read-only";
  EXPECT_EQ(f.findField("panel")->get(), Value(static_cast<GameObject*>(nullptr)));
  EXPECT_TRUE(c->callOperation("Take", Value(4)));
  EXPECT_EQ(c->taken, 4);
  // Text does not fit an int parameter: the call is refused and logged, and taken keeps its 4.
  c->callOperation("Take", Value(std::string("four")));
  EXPECT_EQ(c->taken, 4);
  EXPECT_TRUE(e->log().contains("Operation Counter.Take cannot take"));
  c->invoke("Play", 0.5f);
  test::runSeconds(*e, 0.6);
  EXPECT_EQ(c->plays, 1) << "scheduled calls find member-pointer operations by name";
}

}  // namespace
}  // namespace kt

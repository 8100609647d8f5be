/*
 * Checks what happens when a behaviour binds one name twice: the first binding keeps working, the
 * second is refused and an error is logged. Fields are told apart by value and operations by which
 * counter they raise.
 */
#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

// Binds each kind of name a second time to something else.
class Twice : public Behaviour {
  KT_BEHAVIOUR(Twice)
 public:
  int speed = 1, other = 2, plays = 0, stops = 0;
  void Play() { ++plays; }
  void Stop() { ++stops; }
  void describe(Fields& f) override {
    // The values differ, so reading 1 proves the first binding of speed answers.
    f.field("speed", &Twice::speed)
        .field("speed", &Twice::other)
        .field("enabled", &Twice::other)
        .op("Play", &Twice::Play)
        .op("Play", &Twice::Stop)
        .op("Go", [this] { ++plays; })
        .op("Go", [this] { ++stops; });
  }
};

TEST(TwiceBound, TheFirstBindingOfANameStaysAndTheSecondIsAnError) {
  auto e = test::makeEngine();
  Twice* t = nullptr;
  Button* stop = nullptr;
  e->registerScene("Test", [&](Scene& s) {
    t = &s.create("Controller").add<Twice>();
    stop = &s.create("StopButton").add<Button>();
    // Stop is offered only as the second Play, which is refused, so the button finds no operation
    // for it.
    stop->bind(*t, &Twice::Stop);
  });
  e->loadSceneNow("Test");
  EXPECT_EQ(t->fields().findField("speed")->get(), Value(1));
  EXPECT_EQ(t->fields().findField("enabled")->get(), Value(true));
  t->callOperation("Play");
  t->callOperation("Go");
  // One from Play and one from the first Go.
  EXPECT_EQ(t->plays, 2);
  EXPECT_EQ(t->stops, 0);
  EXPECT_EQ(stop->operation, "") << "a refused binding names no operation";
  for (const char* name : {"speed", "enabled", "Play", "Go"})
    EXPECT_TRUE(e->log().contains(std::string("Twice binds \"") + name + "\" twice")) << name;
}

}  // namespace
}  // namespace kt

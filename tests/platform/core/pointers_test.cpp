// Several fingers at once: the pointer list, the primary pointer of the single-pointer calls,
// and per-pointer presses, drags and releases through the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/hold_button.h"
#include "platform/core/ui.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

TEST(Pointers, EachFingerHasItsPhaseAndThePrimaryIsTheFirstDown) {
  Input in;
  in.pointerDown(1, {10, 10});
  in.beginFrame(0.1f);
  ASSERT_EQ(in.pointers().size(), 1u);
  EXPECT_EQ(in.pointers()[0].phase, PointerPhase::Pressed);
  EXPECT_EQ(in.primaryPointer(), 1);
  EXPECT_TRUE(in.pointerPressedThisFrame());

  // A second finger: listed, but the single-pointer state still follows the first.
  in.pointerDown(2, {500, 300});
  in.pointerDown(2, {500, 320});  // pressed again before any release: the later press counts
  in.pointerMove(1, {14, 10});
  in.beginFrame(0.1f);
  ASSERT_EQ(in.pointers().size(), 2u);
  EXPECT_EQ(in.pointer(1)->phase, PointerPhase::Moved);
  EXPECT_FLOAT_EQ(in.pointer(1)->delta.x, 4);
  EXPECT_EQ(in.pointer(2)->phase, PointerPhase::Pressed);
  EXPECT_FLOAT_EQ(in.pointer(2)->position.y, 320);
  EXPECT_FALSE(in.pointerPressedThisFrame());
  EXPECT_FLOAT_EQ(in.pointerPosition().x, 14);
  EXPECT_FLOAT_EQ(in.pointerDelta().x, 4);

  // The primary lifts: released for one frame, then gone; the other finger stays held.
  in.pointerUp(1, {14, 10});
  in.pointerMove(7, {1, 1});  // a finger that is not down
  in.beginFrame(0.1f);
  EXPECT_EQ(in.pointer(1)->phase, PointerPhase::Released);
  EXPECT_EQ(in.pointer(2)->phase, PointerPhase::Held);
  EXPECT_EQ(in.pointer(7), nullptr);
  EXPECT_TRUE(in.pointerReleasedThisFrame());
  EXPECT_FALSE(in.pointerHeld());
  in.beginFrame(0.1f);
  ASSERT_EQ(in.pointers().size(), 1u);
  EXPECT_EQ(in.pointers()[0].id, 2);
  EXPECT_FALSE(in.pointerHeld()) << "a finger already down does not become the primary";

  // The next finger down does, and a tap within one frame is a press and a release in it.
  in.pointerDown(3, {40, 40});
  in.pointerUp(3, {40, 40});
  in.beginFrame(0.1f);
  EXPECT_EQ(in.primaryPointer(), 3);
  ASSERT_NE(in.pointer(3), nullptr);
  EXPECT_EQ(in.pointer(3)->phase, PointerPhase::Released);
  EXPECT_TRUE(in.pointerPressedThisFrame());
  EXPECT_TRUE(in.pointerReleasedThisFrame());
  EXPECT_FALSE(in.pointerHeld());
  ASSERT_EQ(in.changes().size(), 2u);
  EXPECT_EQ(in.changes()[0].kind, PointerChange::Press);
  EXPECT_EQ(in.changes()[1].kind, PointerChange::Release);
  in.beginFrame(0.1f);
  EXPECT_EQ(in.pointer(3), nullptr);
  EXPECT_TRUE(in.changes().empty());
}

TEST(Pointers, FingerTapsWhileAnotherPressesAndReleasesInTheSameFrameStayApart) {
  Input in;
  in.pointerDown(1, {0, 0});
  in.pointerDown(2, {5, 5});
  in.pointerMove(1, {2, 0});
  in.pointerMove(1, {3, 0});  // drags in a row are one
  in.pointerUp(1, {3, 0});
  in.pointerUp(2, {5, 5});
  in.pointerDown(1, {9, 9});  // and down again, all in one frame
  in.beginFrame(0.1f);
  struct Seen { PointerChange::Kind kind; int id; float x, dx; };
  const Seen expected[] = {{PointerChange::Press, 1, 0, 0}, {PointerChange::Press, 2, 5, 0},
                           {PointerChange::Drag, 1, 3, 3},  {PointerChange::Release, 1, 3, 0},
                           {PointerChange::Release, 2, 5, 0}, {PointerChange::Press, 1, 9, 0}};
  ASSERT_EQ(in.changes().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(in.changes()[i].kind, expected[i].kind);
    EXPECT_EQ(in.changes()[i].pointer.id, expected[i].id);
    EXPECT_FLOAT_EQ(in.changes()[i].pointer.position.x, expected[i].x);
    EXPECT_FLOAT_EQ(in.changes()[i].pointer.delta.x, expected[i].dx);
  }
  EXPECT_EQ(in.pointer(1)->phase, PointerPhase::Pressed);
  EXPECT_FLOAT_EQ(in.pointer(1)->position.x, 9);
  EXPECT_EQ(in.pointer(2)->phase, PointerPhase::Released);
  in.beginFrame(0.1f);
  EXPECT_EQ(in.pointer(1)->phase, PointerPhase::Held);
  EXPECT_EQ(in.pointer(2), nullptr);
}

// However much arrives between two frames, what waits stays bounded and every finger that went
// down comes up: drags merge, presses past the bound are dropped with their own release.
TEST(Pointers, AFloodStaysBoundedAndLeavesNoFingerDown) {
  Input in;
  for (int id = 1; id <= 10; ++id) in.pointerDown(id, {0, 0});
  for (int i = 1; i <= 10000; ++i)
    for (int id = 1; id <= 10; ++id) in.pointerMove(id, {float(i), float(id)});
  EXPECT_EQ(in.queued(), 20u) << "a press and one merged drag a finger";
  for (int i = 0; i < 100000; ++i) {
    in.pointerDown(20, {1, 1});
    in.pointerUp(20, {1, 1});
    in.keyDown("space");
    in.keyUp("space");
  }
  EXPECT_LE(in.queued(), Input::kMaxQueued);
  for (int id = 1; id <= 10; ++id) in.pointerUp(id, {5, 5});  // past the bound, still taken
  in.beginFrame(0.1f);
  EXPECT_EQ(in.queued(), 0u);
  for (const Pointer& p : in.pointers()) EXPECT_FALSE(p.held()) << "finger " << p.id;
  EXPECT_FALSE(in.key("space"));
  ASSERT_NE(in.pointer(10), nullptr);
  EXPECT_FLOAT_EQ(in.pointer(10)->position.x, 5);
  const auto drag = std::find_if(in.changes().begin(), in.changes().end(), [](const PointerChange& c) {
    return c.kind == PointerChange::Drag && c.pointer.id == 10;
  });
  ASSERT_NE(drag, in.changes().end());
  EXPECT_FLOAT_EQ(drag->pointer.position.x, 10000);
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.pointers().empty());
}

class Menu : public Behaviour {
  KT_BEHAVIOUR(Menu)
 public:
  std::vector<std::string> clicks;
  int gas = 0;
  void describe(Fields& f) override {
    f.op("Play", [this] { clicks.push_back("Play"); });
    f.op("Help", [this] { clicks.push_back("Help"); });
    f.op("GasDown", [this] { ++gas; });
    f.op("GasUp", [this] { --gas; });
  }
};

// Follows each drag: which pointer, where.
class DragLog : public Behaviour {
  KT_BEHAVIOUR(DragLog)
 public:
  std::vector<int> downs, ups;
  Vec2 last{};
  int dragger = -1;
  void onPointerDown(const PointerEvent& e) override { downs.push_back(e.pointerId); }
  void onDrag(const PointerEvent& e) override {
    dragger = e.pointerId;
    last = e.screen;
  }
  void onPointerUp(const PointerEvent& e) override { ups.push_back(e.pointerId); }
};

// Canvas 1280x720: Play at the left, Help in the middle, a gas pedal and a tile at the right.
struct Fingers : ::testing::Test {
  std::unique_ptr<Engine> e = test::makeEngine();
  Menu* menu = nullptr;
  GameObject *play = nullptr, *help = nullptr, *gas = nullptr, *tile = nullptr;
  static constexpr Vec2 kPlay{100, 100}, kHelp{640, 100}, kGas{1180, 600}, kTile{1180, 100}, kEmpty{640, 500};

  GameObject& rect(Scene& s, GameObject& canvas, const char* name, Vec2 centre) {
    auto& o = s.create(name, &canvas);
    auto& rt = o.add<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = centre;
    rt.sizeDelta = {160, 120};
    o.add<Image>();
    return o;
  }
  void SetUp() override {
    e->registerScene("Test", [this](Scene& s) {
      auto& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      menu = &canvas.add<Menu>();
      play = &rect(s, canvas, "Play", kPlay);
      play->add<Button>().bind(*menu, "Play");
      help = &rect(s, canvas, "Help", kHelp);
      help->add<Button>().bind(*menu, "Help");
      gas = &rect(s, canvas, "Gas", kGas);
      gas->add<HoldButton>().bind(*menu, "GasDown", "GasUp");
      tile = &rect(s, canvas, "Tile", kTile);
      tile->add<DragLog>();
    });
    e->loadSceneNow("Test");
    e->tick(test::kFrame);
  }
  void tap(int id, Vec2 p) {
    e->input().pointerDown(id, p);
    e->tick(test::kFrame);
    e->input().pointerUp(id, p);
    e->tick(test::kFrame);
  }
};

TEST_F(Fingers, ARestingPalmDoesNotStopATapElsewhere) {
  struct Case { const char* palmOn; Vec2 palm; };
  for (Case c : {Case{"empty space", kEmpty}, Case{"the Help button", kHelp}, Case{"the tile", kTile}}) {
    SCOPED_TRACE(c.palmOn);
    menu->clicks.clear();
    e->input().pointerDown(1, c.palm);
    test::runFrames(*e, 3);
    tap(2, kPlay);
    EXPECT_EQ(menu->clicks, std::vector<std::string>{"Play"});
    EXPECT_EQ(e->pressedObject(2), nullptr);
    e->input().pointerUp(1, c.palm);
    test::runFrames(*e, 2);
  }
  // The palm pressed only what lay under it.
  EXPECT_EQ(tile->get<DragLog>()->downs, std::vector<int>{1});
}

TEST_F(Fingers, EachFingerDragsAndReleasesWhatItPressed) {
  DragLog* log = tile->get<DragLog>();
  e->input().pointerDown(1, kTile);
  e->input().pointerDown(2, kPlay);
  e->tick(test::kFrame);
  EXPECT_EQ(e->pressedObject(1), tile);
  EXPECT_EQ(e->pressedObject(2), play);
  EXPECT_TRUE(play->get<Button>()->isPressed());
  // Both move; only the tile's own finger drags it.
  e->input().pointerMove(2, {300, 300});
  e->input().pointerMove(1, {900, 400});
  e->tick(test::kFrame);
  EXPECT_EQ(log->dragger, 1);
  EXPECT_FLOAT_EQ(log->last.x, 900);
  e->input().pointerUp(2, {300, 300});  // slid far off Play: no click
  e->tick(test::kFrame);
  EXPECT_TRUE(log->ups.empty());
  e->input().pointerUp(1, {900, 400});
  e->tick(test::kFrame);
  EXPECT_EQ(log->ups, std::vector<int>{1});
  EXPECT_TRUE(menu->clicks.empty());
  EXPECT_EQ(e->pressedObject(1), nullptr);
}

TEST_F(Fingers, HoldButtonStaysHeldWhileAnyFingerOnItIsDownAndLetsGoWhenHidden) {
  HoldButton* pedal = gas->get<HoldButton>();
  e->input().pointerDown(1, kGas);
  e->tick(test::kFrame);
  EXPECT_TRUE(pedal->held());
  EXPECT_EQ(menu->gas, 1);
  e->input().pointerDown(2, kGas + Vec2{20, 0});
  tap(3, kPlay);  // a tap elsewhere while the pedal is held
  EXPECT_EQ(menu->clicks, std::vector<std::string>{"Play"});
  e->input().pointerUp(1, kGas);
  e->tick(test::kFrame);
  EXPECT_TRUE(pedal->held()) << "the second finger still holds it";
  EXPECT_EQ(menu->gas, 1);
  e->input().pointerUp(2, kGas);
  e->tick(test::kFrame);
  EXPECT_FALSE(pedal->held());
  EXPECT_EQ(menu->gas, 0);

  e->input().pointerDown(1, kGas);
  e->tick(test::kFrame);
  gas->setActive(false);
  EXPECT_EQ(menu->gas, 0) << "hiding a held pedal releases it";
  e->input().pointerUp(1, kGas);
  e->tick(test::kFrame);
  EXPECT_EQ(menu->gas, 0);
}

TEST_F(Fingers, SinglePointerCallsAreTheMouseAndPointerEventsNameTheirFinger) {
  DragLog* log = tile->get<DragLog>();
  e->input().pointerDown(kTile);
  e->tick(test::kFrame);
  EXPECT_EQ(e->pressedObject(), tile);
  EXPECT_EQ(e->pressedObject(kMousePointer), tile);
  e->input().pointerUp(kTile);
  e->input().pointerDown(4, kTile);
  e->tick(test::kFrame);
  e->input().pointerUp(4, kTile);
  e->tick(test::kFrame);
  EXPECT_EQ(log->downs, (std::vector<int>{kMousePointer, 4}));
  EXPECT_EQ(log->ups, (std::vector<int>{kMousePointer, 4}));
}

}  // namespace
}  // namespace kt

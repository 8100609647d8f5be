/*
 * Checks layout, hit testing, button presses, axis smoothing and camera projection against numbers
 * worked out by hand. The Ui fixture builds a canvas with a button in one corner and an inactive
 * cover over the whole screen. Pointer events given to the input take effect at the next tick, so
 * tests tick between sending an event and looking at its result. The input test drives a bare
 * Input through beginFrame(), and the camera tests build their own engines.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

class Menu : public Behaviour {
  KT_BEHAVIOUR(Menu)
 public:
  int plays = 0;
  void describe(Fields& f) override { f.op("Play", [this] { ++plays; }); }
};

struct Ui : ::testing::Test {
  std::unique_ptr<Engine> e = test::makeEngine();
  Menu* menu = nullptr;
  GameObject* button = nullptr;
  GameObject* cover = nullptr;
  void SetUp() override {
    e->registerScene("Test", [this](Scene& s) {
      auto& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      menu = &canvas.add<Menu>();
      auto& b = s.create("PlayButton", &canvas);
      auto& rt = b.add<RectTransform>();
      // With both anchors on one point, sizeDelta is the full size. The pivot is the rectangle's
      // own bottom-right corner, and y grows downwards, so -20 on each axis moves it in from the
      // right and bottom edges.
      rt.anchorMin = rt.anchorMax = {1, 1};  // bottom-right corner
      rt.pivot = {1, 1};
      rt.anchoredPosition = {-20, -20};
      rt.sizeDelta = {200, 100};
      b.add<Image>();
      b.add<Button>().bind(*menu, "Play");
      auto& c = s.create("Cover", &canvas);
      auto& crt = c.add<RectTransform>();
      // Anchors on opposite corners make the rectangle span its parent, and a zero sizeDelta adds
      // nothing to that. Being created after the button puts it on top once it is active.
      crt.anchorMin = {0, 0};
      crt.anchorMax = {1, 1};
      crt.sizeDelta = {0, 0};
      c.add<Image>();
      c.setActive(false);
      button = &b;
      cover = &c;
    });
    e->loadSceneNow("Test");
    e->tick(test::kFrame);
  }
  void tapAt(Vec2 p) {
    e->input().pointerDown(p);
    e->tick(test::kFrame);
    e->input().pointerUp(p);
    e->tick(test::kFrame);
  }
};

TEST_F(Ui, RectsAnchorToTheScreenAndScaleWithItsHeight) {
  struct Case { Vec2 screen; Rect px; };
  // At 720 high a canvas unit is a pixel: x = 1280 - 20 - 200 = 1060 and y = 720 - 20 - 100 = 600.
  // At 1440 high everything doubles: x = 2560 - 40 - 400 = 2120. A change of width alone only
  // shifts x.
  for (Case c : {Case{{1280, 720}, {1060, 600, 200, 100}}, Case{{960, 720}, {740, 600, 200, 100}},
                 Case{{2560, 1440}, {2120, 1200, 400, 200}}, Case{{1600, 720}, {1380, 600, 200, 100}}}) {
    e->setScreenSize(c.screen);
    Rect r = button->get<RectTransform>()->screenRect();
    EXPECT_NEAR(r.x, c.px.x, 1e-3);
    EXPECT_NEAR(r.y, c.px.y, 1e-3);
    EXPECT_NEAR(r.w, c.px.w, 1e-3);
    EXPECT_NEAR(r.h, c.px.h, 1e-3);
  }
}

TEST_F(Ui, PressRunsTheOperationOnRelease) {
  // The button's centre on a 1280x720 screen: 1060 + 100, 600 + 50. No size is set here, so this
  // relies on the engine's starting size.
  Vec2 p{1160, 650};
  EXPECT_EQ(e->hitTest(p), button);
  e->input().pointerDown(p);
  e->tick(test::kFrame);
  EXPECT_TRUE(button->get<Button>()->isPressed());
  EXPECT_EQ(menu->plays, 0);
  e->input().pointerUp(p);
  e->tick(test::kFrame);
  EXPECT_EQ(menu->plays, 1);
}

TEST_F(Ui, PressAndReleaseInOneFrameStillCounts) {
  e->input().pointerDown({1160, 650});
  e->input().pointerUp({1160, 650});
  // Two frames leave room for the release to be handled one frame after the press.
  test::runFrames(*e, 2);
  EXPECT_EQ(menu->plays, 1);
}

TEST_F(Ui, TopmostTargetWinsAndHiddenOrNonTargetsAreIgnored) {
  cover->setActive(true);
  EXPECT_EQ(e->hitTest({1160, 650}), cover);
  tapAt({1160, 650});
  EXPECT_EQ(menu->plays, 0);
  // The cover stays active, but the hit test now passes through it to the button.
  cover->get<Image>()->raycastTarget = false;
  EXPECT_EQ(e->hitTest({1160, 650}), button);
  EXPECT_EQ(e->hitTest({10, 10}), nullptr);
}

// Taps go where the eye sees: a surviving canvas is on top only by its sorting order.
TEST_F(Ui, CanvasesOfSurvivingObjectsAndTheSceneShareOneSortingOrder) {
  auto& kept = e->scene().create("Kept");
  kept.add<Canvas>().sortingOrder = 400;
  auto& card = e->scene().create("Card", &kept);
  auto& rt = card.add<RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  card.add<Image>();
  e->keepAcrossScenes(kept);
  // Order 400 beats the scene's own canvas, which keeps its default order.
  EXPECT_EQ(e->hitTest({1160, 650}), &card);
  auto& top = e->scene().create("Gate");
  top.add<Canvas>().sortingOrder = 500;
  auto& gateButton = e->scene().create("Answer", &top);
  auto& grt = gateButton.add<RectTransform>();
  grt.anchorMin = {0, 0};
  grt.anchorMax = {1, 1};
  grt.sizeDelta = {0, 0};
  gateButton.add<Image>();
  EXPECT_EQ(e->hitTest({1160, 650}), &gateButton);
  top.get<Canvas>()->sortingOrder = 400;  // equal orders: the surviving canvas, drawn later
  EXPECT_EQ(e->hitTest({1160, 650}), &card);
}

TEST_F(Ui, ReleaseFarAwayOrOnADisabledButtonDoesNothing) {
  e->input().pointerDown({1160, 650});
  e->tick(test::kFrame);
  e->input().pointerMove({100, 100});
  // Let go outside the button that took the press, so the operation must not run.
  e->input().pointerUp({100, 100});
  e->tick(test::kFrame);
  EXPECT_EQ(menu->plays, 0);
  button->get<Button>()->interactable = false;
  tapAt({1160, 650});
  EXPECT_EQ(menu->plays, 0);
}

TEST(Input, AxesSmoothTowardsTheKeysAndPointerStateLastsAFrame) {
  Input in;
  in.keyDown("Right");
  in.beginFrame(0.1f);
  // The axis moves 3 units a second, so 0.1 s gives 0.3; ten more frames would reach 3.3 but it
  // stops at 1.
  EXPECT_NEAR(in.axis("Horizontal"), 0.3f, 1e-4);
  EXPECT_EQ(in.axisRaw("Horizontal"), 1);
  EXPECT_TRUE(in.keyPressedThisFrame("right"));
  for (int i = 0; i < 10; ++i) in.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1);
  EXPECT_FALSE(in.keyPressedThisFrame("right"));
  in.keyDown("a");
  in.keyUp("right");
  in.beginFrame(0.1f);
  // Smoothing down from 1 would give 0.7 after this frame, so a negative value shows that the axis
  // jumped to zero first.
  EXPECT_LT(in.axis("Horizontal"), 0) << "reversing snaps through zero";
  in.keyDown("w");
  for (int i = 0; i < 10; ++i) in.beginFrame(0.1f);
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 1);

  in.pointerDown({5, 5});
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.pointerPressedThisFrame());
  EXPECT_TRUE(in.pointerHeld());
  in.pointerMove({9, 5});
  in.beginFrame(0.1f);
  EXPECT_FALSE(in.pointerPressedThisFrame());
  EXPECT_FLOAT_EQ(in.pointerDelta().x, 4);
  in.pointerUp({9, 5});
  in.beginFrame(0.1f);
  EXPECT_TRUE(in.pointerReleasedThisFrame());
  EXPECT_FALSE(in.pointerHeld());
}

TEST(Cameras, OrthographicViewIsTenUnitsHigh) {
  auto e = test::makeEngine();
  e->registerScene("Test", [](Scene& s) {
    auto& cam = s.create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 0, -10};
    auto& c = cam.add<Camera>();
    c.orthographic = true;
  });
  e->loadSceneNow("Test");
  Camera* cam = e->mainCamera();
  ASSERT_NE(cam, nullptr);
  Vec2 screen{1280, 720};
  // Screen y runs down and world y up, so pixel row 0 is the top, half of ten units above the
  // centre. Depth 10 from a camera at z -10 lands on z 0.
  Vec3 top = cam->screenToWorld({640, 0}, 10, screen);
  EXPECT_NEAR(top.y, 5, 1e-4);
  EXPECT_NEAR(top.z, 0, 1e-4);
  Vec3 corner = cam->screenToWorld({1280, 720}, 10, screen);
  // Half the width is half the height times the aspect ratio: 5 * 1280 / 720, about 8.89.
  EXPECT_NEAR(corner.x, 5 * 1280.f / 720.f, 1e-3);
  EXPECT_NEAR(corner.y, -5, 1e-4);
  Vec2 back = cam->worldToScreen({3, -1, 0}, screen);
  Vec3 again = cam->screenToWorld(back, 10, screen);
  EXPECT_NEAR(again.x, 3, 1e-4);
  EXPECT_NEAR(again.y, -1, 1e-4);
  cam->setEnabled(false);
  EXPECT_EQ(e->mainCamera(), nullptr);
}

TEST(Cameras, PerspectiveRoundTrip) {
  auto e = test::makeEngine();
  e->registerScene("Test", [](Scene& s) {
    auto& cam = s.create("Cam");
    cam.transform().localPosition = {1, 2, -5};
    cam.add<Camera>().fieldOfView = 60;
  });
  e->loadSceneNow("Test");
  Camera* cam = e->mainCamera();
  Vec2 screen{1280, 720};
  Vec2 p = cam->worldToScreen({2, 3, 5}, screen);
  // The screen point has lost its depth, so it is given back: 5 - (-5) = 10 along z from the
  // camera.
  Vec3 w = cam->screenToWorld(p, 10, screen);
  EXPECT_NEAR(w.x, 2, 1e-3);
  EXPECT_NEAR(w.y, 3, 1e-3);
  EXPECT_NEAR(w.z, 5, 1e-3);
  // This point is straight ahead of the camera, so it falls in the middle column, 1280 / 2.
  EXPECT_NEAR(cam->worldToScreen({1, 2, 0}, screen).x, 640, 1e-3);
}

}  // namespace
}  // namespace kt

// Laid out for 4:3 to 20:9, with a banner up and with ads off: the room's children stay whole
// on the screen and the question card off their faces, the hub's buttons and price badges keep
// clear of the edges, the video centre's stick lies over the floor and not the furniture, and a
// jigsaw board and its tray use the screen they have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/renderables.h"
#include "shell/room_scene_controller.h"
#include "tests/app/app_fixture.h"

namespace kt {
namespace {

using test::meets;
using test::WholeGame;

constexpr float kMargin = 20;  // pixels of a 720-high screen: nothing touches an edge

std::string where(Vec2 shape, bool adsOff) {
  return std::to_string(static_cast<int>(shape.x)) + " x 720" + (adsOff ? ", ads off" : ", banner up");
}

Rect rectOf(const GameObject& o) { return o.get<RectTransform>()->screenRect(); }

bool insideWithMargin(const Rect& r, Vec2 screen) {
  return r.x >= kMargin && r.y >= 0 && r.x + r.w <= screen.x - kMargin && r.y + r.h <= screen.y;
}

// What a box of the world (a unit primitive scaled by its object) covers on the screen.
Rect projected(const Engine& e, const GameObject& o) {
  const Camera* cam = e.mainCamera();
  Vec3 c = o.transform().position(), s = o.transform().lossyScale();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < 8; ++i) {
    Vec3 corner = c + Vec3{(i & 1 ? 0.5f : -0.5f) * s.x, (i & 2 ? 0.5f : -0.5f) * s.y, (i & 4 ? 0.5f : -0.5f) * s.z};
    Vec2 p = cam->worldToScreen(corner, e.screenSize());
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST(ScreenShapes, TheRoomsChildrenStayWholeAndTheQuestionCardOffTheirFaces) {
  for (bool adsOff : {false, true})
    for (Vec2 shape : test::kScreenShapes) {
      WholeGame g(shape, adsOff);
      ASSERT_TRUE(g.e->loadSceneNow("RoomScene"));
      test::runSeconds(*g.e, 1);
      g.e->scene().findBehaviour<RoomSceneController>()->ShowAskDialogue();
      test::runSeconds(*g.e, 1);  // the card has popped in
      const std::string at = where(shape, adsOff);
      const GameObject* card = g.e->find("Canvas/AskDialogue/Card");
      ASSERT_TRUE(card && card->activeInHierarchy()) << at;
      for (const char* name : {"Girl", "Boy"}) {
        const GameObject* child = g.e->find(std::string("Canvas/Wall/") + name);
        ASSERT_NE(child, nullptr) << name;
        // The pigtails and arms reach past the figure's own rect.
        Rect whole = rectOf(*child);
        for (const GameObject* part : child->children()) {
          Rect r = rectOf(*part);
          float x0 = std::min(whole.x, r.x), x1 = std::max(whole.x + whole.w, r.x + r.w);
          whole.x = x0, whole.w = x1 - x0;
        }
        EXPECT_TRUE(insideWithMargin(whole, shape)) << name << " is cut by the screen's edge at " << at;
        EXPECT_FALSE(meets(rectOf(*card), rectOf(*child->find("Head")))) << "the card covers the " << name << "'s face at " << at;
      }
    }
}

TEST(ScreenShapes, TheHubsButtonsAndPriceBadgesKeepClearOfTheEdges) {
  for (bool adsOff : {false, true})
    for (Vec2 shape : test::kScreenShapes) {
      WholeGame g(shape, adsOff);
      ASSERT_TRUE(g.e->loadSceneNow("Games2D"));
      test::runSeconds(*g.e, 1);
      const GameObject* games = g.e->find("Canvas/Games");
      ASSERT_NE(games, nullptr);
      ASSERT_EQ(games->childCount(), 8u);
      for (const GameObject* tile : games->children()) {
        EXPECT_TRUE(insideWithMargin(rectOf(*tile), shape)) << tile->name << " at " << where(shape, adsOff);
        if (const GameObject* lock = tile->find("Lock")) {
          EXPECT_TRUE(insideWithMargin(rectOf(*lock), shape)) << tile->name << "'s price at " << where(shape, adsOff);
        }
      }
    }
}

TEST(ScreenShapes, TheVideoCentresStickLiesOverTheFloorNotTheFurniture) {
  for (Vec2 shape : test::kScreenShapes) {
    WholeGame g(shape);
    ASSERT_TRUE(g.e->loadSceneNow("VideoGameCentre"));
    const GameObject* stick = nullptr;
    for (int i = 0; i < 60 * 10 && !(stick && stick->activeInHierarchy()); ++i) {
      g.e->tick(test::kFrame);
      stick = g.e->find("Canvas/StickRig");
    }
    ASSERT_TRUE(stick && stick->activeInHierarchy()) << "the walk never began";
    test::runSeconds(*g.e, 1);  // the camera has settled behind the child
    const Rect r = rectOf(*stick);
    int furniture = 0;
    for (const char* name : {"Hall/Machine", "Hall/Pot", "Hall/Bush"})
      for (const GameObject* o : g.e->scene().findAll(name)) {
        ++furniture;
        EXPECT_FALSE(meets(projected(*g.e, *o), r)) << name << " at " << o->transform().position().x << ", "
                                                    << o->transform().position().z << " lies under the stick at "
                                                    << shape.x << " x 720";
      }
    EXPECT_GT(furniture, 0);
  }
}

// The board as tall as the top buttons allow, and board and tray across most of the screen.
TEST(ScreenShapes, AJigsawBoardAndItsTrayUseTheScreen) {
  for (const char* board : {"GamePlayEasy", "GamePlayHard"})
    for (Vec2 shape : test::kScreenShapes) {
      WholeGame g(shape, true);
      ASSERT_TRUE(g.e->loadSceneNow(board));
      test::runFrames(*g.e, 2);
      const Camera* cam = g.e->mainCamera();
      const GameObject* bg = g.e->find("Background");
      const GameObject* slots = g.e->find("positions");
      ASSERT_TRUE(cam && bg && slots && slots->childCount() > 1);
      const float viewHeight = 2 * cam->orthographicSize, viewWidth = viewHeight * shape.x / shape.y;
      const float side = bg->get<SpriteRenderer>()->size.x;
      float right = -1e9f, spacing = 1e9f;
      for (const GameObject* slot : slots->children()) right = std::max(right, slot->transform().position().x);
      for (const GameObject* slot : slots->children()) {
        float dx = right - slot->transform().position().x;
        if (dx > 0.01f) spacing = std::min(spacing, dx);
      }
      const float span = right + spacing / 2 - (bg->transform().position().x - side / 2);
      const std::string at = std::string(board) + " at " + std::to_string(static_cast<int>(shape.x)) + " x 720";
      EXPECT_GE(side, 0.68f * viewHeight) << at;
      EXPECT_GE(span, 0.8f * viewWidth) << at;
      EXPECT_LE(span, viewWidth) << at;
    }
}

}  // namespace
}  // namespace kt

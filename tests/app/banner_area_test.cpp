// The banner's strip is left to the banner at every shape, wherever the banner sits: the
// screens' canvases and flat worlds are laid out in the rest of the screen, and with ads off a
// screen has its whole height again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "numbers/jigsaw/jigsaw_piece_picker.h"
#include "platform/core/renderables.h"
#include "tests/app/app_fixture.h"

namespace kt {
namespace {

using test::meets;
using test::WholeGame;

// Where a sprite shows on the screen through the main camera.
Rect onScreen(const Engine& e, const GameObject& o) {
  const Camera* cam = e.mainCamera();
  Vec3 p = o.transform().position(), s = o.transform().lossyScale();
  Vec2 size = o.get<SpriteRenderer>()->size;
  Vec2 a = cam->worldToScreen(p - Vec3{size.x * s.x / 2, size.y * s.y / 2, 0}, e.screenSize());
  Vec2 b = cam->worldToScreen(p + Vec3{size.x * s.x / 2, size.y * s.y / 2, 0}, e.screenSize());
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The 5 x 5 jigsaw's pieces, scattered in the tray, are clear of the menu's banner at the top
// and of the play banner at the bottom, at every shape.
TEST(BannerArea, TheJigsawsPiecesStayClearOfTheBannerAtTheTopAndBottom) {
  for (Vec2 shape : test::kScreenShapes) {
    WholeGame g(shape);
    ASSERT_TRUE(g.e->loadSceneNow("GamePlayHard"));
    test::runSeconds(*g.e, 2);  // the ads start, the pieces fly to the tray
    for (bool bottom : {false, true}) {
      if (bottom) {
        AdManager::Instance()->RequestBannerAdGamePlay();
        test::runFrames(*g.e, 3);
      }
      const GameObject* banner = g.banner();
      ASSERT_NE(banner, nullptr);
      const Rect b = banner->get<RectTransform>()->screenRect();
      EXPECT_EQ(b.y > shape.y / 2, bottom);
      int pieces = 0;
      for (Behaviour* beh : g.e->scene().behaviours()) {
        auto* p = g.e->scene().belongsHere(beh) ? dynamic_cast<PiecePicker*>(beh) : nullptr;
        if (!p) continue;
        ++pieces;
        Rect r = onScreen(*g.e, p->gameObject());
        EXPECT_FALSE(meets(r, b)) << "piece " << p->gameObject().name << " at " << shape.x << " x " << shape.y
                                  << (bottom ? ", banner at the bottom" : ", banner at the top");
        EXPECT_TRUE(r.y >= 0 && r.y + r.h <= shape.y) << "piece " << p->gameObject().name << " off the screen";
      }
      EXPECT_EQ(pieces, 25);
    }
  }
}

// The grown-ups' gate, opened from the menu, shows its whole card below the banner.
TEST(BannerArea, TheGatesCardLiesBelowTheBanner) {
  for (Vec2 shape : test::kScreenShapes) {
    WholeGame g(shape);
    ASSERT_TRUE(g.e->loadSceneNow("MainMenu"));
    test::runSeconds(*g.e, 1);
    test::tapUi(*g.e, *g.e->find("Canvas/AdsButton"));
    test::runFrames(*g.e, 2);
    const GameObject* card = g.e->find("Canvas/ParentalGate/Shade/Card");
    const GameObject* banner = g.banner();
    ASSERT_TRUE(card && card->activeInHierarchy() && banner);
    const Rect c = card->get<RectTransform>()->screenRect(), b = banner->get<RectTransform>()->screenRect();
    EXPECT_GE(c.y, b.y + b.h + 4) << "at " << shape.x << " x 720";
  }
}

// With ads off there is no banner and nothing is kept clear; with ads on, the canvas and the
// flat camera leave the banner's strip and keep their shape in the rest.
TEST(BannerArea, TheStripIsKeptOnlyWhileABannerIsUp) {
  for (bool adsOff : {false, true}) {
    WholeGame g({1280, 720}, adsOff);
    ASSERT_TRUE(g.e->loadSceneNow("GamePlayHard"));
    test::runSeconds(*g.e, 1);
    const Canvas* canvas = g.e->find("Canvas")->get<Canvas>();
    const Camera* cam = g.e->mainCamera();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(cam, nullptr);
    if (adsOff) {
      EXPECT_EQ(g.banner(), nullptr);
      EXPECT_FLOAT_EQ(canvas->scale(g.e->screenSize()), 1);
      EXPECT_EQ(cam->viewport, (Rect{0, 0, 1, 1}));
      continue;
    }
    const GameObject* banner = g.banner();
    ASSERT_NE(banner, nullptr);
    const Rect b = banner->get<RectTransform>()->screenRect();
    const float top = canvas->origin(g.e->screenSize()).y;
    EXPECT_GE(top, b.y + b.h) << "the canvas starts below the banner";
    EXPECT_NEAR(canvas->scale(g.e->screenSize()) * 720, 720 - top, 0.5f);
    EXPECT_NEAR(cam->viewport.y * 720, top, 0.5f);
    EXPECT_NEAR(cam->viewport.h * 720, 720 - top, 0.5f);
  }
}

}  // namespace
}  // namespace kt

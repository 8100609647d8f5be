// Texts as the window draws them, in the game's own font: wrapped at their box and, where the
// lines are still too tall for it, a little smaller, so that they stay in their card and off
// the buttons beside them.
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/text_fit.h"
#include "platform/render/text_raster.h"
#include "shell/keys.h"
#include "tests/app/app_fixture.h"
#include "town/driving_game_controller.h"

namespace kt {
namespace {

using test::meets;
using test::WholeGame;

gfx::TextRasterizer& raster() {
  static gfx::TextRasterizer r;
  return r;
}

// The draw list as the window's renderer makes it.
gfx::FrameDesc frameOf(Engine& e) {
  desktop::TextFitter fitter([](const std::string& t, const gfx::TextStyle& st, float wrap) {
    return raster().measure(t, st, wrap);
  });
  desktop::TextureLookup lookup;
  lookup.fitText = [&fitter](const std::string& t, const gfx::TextStyle& st, Vec2 box) { return fitter.fit(t, st, box); };
  gfx::FrameDesc f;
  desktop::buildFrame(e, lookup, nullptr, f);
  return f;
}

// Where the lines of a drawn text lie: wrapped as the renderer wraps them, centred down.
Rect linesOf(const gfx::UiText& t) {
  Vec2 size = raster().measure(t.text, t.style, t.wrap ? t.rect.w / t.scale : 0);
  float h = size.y * t.scale;
  return {t.rect.x, t.rect.y + (t.rect.h - h) / 2, t.rect.w, h};
}

// The drive's instruction, to either place, at every shape: its two lines sit in its card,
// above its OK button.
TEST(DrawnTexts, TheDriveInstructionStaysAboveItsOKButton) {
  struct Case {
    const char* key;
    const char* line;
  };
  const Case cases[] = {{keys::kIsGoingToGameCentre, "Follow the arrow to the video centre!"},
                        {keys::kIsGoingToGround, "Follow the arrow to the sports ground!"}};
  for (const Case& c : cases)
    for (Vec2 shape : test::kScreenShapes) {
      WholeGame g(shape);
      g.e->prefs().setInt(c.key, 1);
      ASSERT_TRUE(g.e->loadSceneNow("DrivingGamePlay"));
      test::runFrames(*g.e, 3);
      g.e->scene().findBehaviour<DrivingGameController>()->DriveCar();
      test::runFrames(*g.e, 3);
      const std::string at = std::string(c.line) + " at " + std::to_string(static_cast<int>(shape.x));
      const GameObject* ok = g.e->find("Canvas/InstructionPanel/Card/OKButton");
      const GameObject* card = g.e->find("Canvas/InstructionPanel/Card");
      ASSERT_TRUE(ok && ok->activeInHierarchy()) << at;
      const Rect okRect = ok->get<RectTransform>()->screenRect();
      const Rect cardRect = card->get<RectTransform>()->screenRect();
      int found = 0;
      for (const gfx::UiItem& item : frameOf(*g.e).ui) {
        if (item.kind != gfx::UiItem::Kind::Text || item.text.text != c.line) continue;
        ++found;
        const Rect lines = linesOf(item.text);
        EXPECT_LE(lines.h, item.text.rect.h + 1) << at << ": the lines are taller than their box";
        EXPECT_FALSE(meets(lines, okRect)) << at << ": the lines reach the OK button";
        EXPECT_GE(lines.y, cardRect.y) << at;
      }
      EXPECT_EQ(found, 1) << at;
    }
}

}  // namespace
}  // namespace kt

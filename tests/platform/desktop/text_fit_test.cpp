// Texts drawn in the game's font keep to their box: wrapped at its width and, where the lines
// are still too tall, drawn smaller; a text that fits keeps its own size.
#include <string>

#include "desktop_fixture.h"
#include "platform/core/ui.h"
#include "platform/desktop/text_fit.h"
#include "platform/desktop/ui_collector.h"
#include "platform/render/text_raster.h"

namespace kt::desktop {
namespace {

class TextFitTest : public test::EngineTest {
 protected:
  gfx::TextRasterizer raster;
  TextFitter fitter{[this](const std::string& t, const gfx::TextStyle& st, float wrap) {
    return raster.measure(t, st, wrap);
  }};

  gfx::UiText drawn(const std::string& text, Vec2 box, float fontSize) {
    scene().clearAll();
    auto& c = scene().create("Canvas");
    c.add<Canvas>();
    auto& o = scene().create("Text", &c);
    o.add<RectTransform>().sizeDelta = box;
    auto& t = o.add<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.bold = true;
    TextureLookup lookup;
    lookup.fitText = [this](const std::string& s, const gfx::TextStyle& st, Vec2 b) { return fitter.fit(s, st, b); };
    std::vector<gfx::UiItem> items;
    std::vector<gfx::ParticleQuad> particles;
    collectUi({&engine->scene()}, engine->screenSize(), lookup, nullptr, 0, {items, particles});
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? gfx::UiText{} : items[0].text;
  }
};

TEST_F(TextFitTest, LinesTooTallForTheirBoxAreDrawnSmallerUntilTheyFit) {
  struct Case {
    const char* text;
    Vec2 box;
    bool shrinks;
  } cases[] = {
      {"Follow the arrow to the video centre!", {580, 110}, true},  // two lines of 44 need about 142
      {"Follow the arrow to the video centre!", {600, 150}, false},
      {"OK", {200, 80}, false},
      {"Letter balloon", {240, 50}, true},
      {"Outside", {130, 160}, true},  // room for two lines, but a word is never cut in two
  };
  for (const Case& c : cases) {
    gfx::UiText t = drawn(c.text, c.box, 44);
    Vec2 lines = raster.measure(t.text, t.style, t.rect.w / t.scale);
    EXPECT_LE(lines.y, c.box.y + 0.5f) << c.text << " in " << c.box.x << " x " << c.box.y;
    for (const char* word : {"Outside", "balloon", "centre!"})
      if (std::string(c.text).find(word) != std::string::npos) {
        EXPECT_LE(raster.measure(word, t.style, 0).x, c.box.x + 0.5f) << word << " is cut in " << c.text;
      }
    if (c.shrinks) EXPECT_LT(t.style.size, 44) << c.text;
    else EXPECT_FLOAT_EQ(t.style.size, 44) << c.text;
  }
}

}  // namespace
}  // namespace kt::desktop

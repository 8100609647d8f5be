// The screen layer as the canvas walk lays it out, without a GL context.
#include <cmath>

#include "desktop_fixture.h"
#include "platform/core/renderables.h"
#include "platform/core/ui.h"
#include "platform/desktop/fill_mapping.h"
#include "platform/desktop/ui_collector.h"
#include "platform/render/fill.h"

namespace kt::desktop {
namespace {

// These tests build real canvases and panels in the engine's scenes, run the collector over them
// and check the flat list of items that comes out. Nothing is drawn, so a rectangle, colour or
// texture id in an item is the final result.
class UiCollectorTest : public test::EngineTest {
 protected:
  // With no scene given, the canvas goes into the current scene. Tests that use several canvases
  // depend on the order set here, not on when each was created.
  GameObject& canvas(int order = 0, Scene* in = nullptr) {
    auto& c = (in ? *in : scene()).create("Canvas");
    c.add<Canvas>().sortingOrder = order;
    return c;
  }
  // The same value goes into both anchors and the pivot, so the panel does not stretch: its size
  // is sizeDelta alone, and pos is the offset between matching corners of parent and panel. Both
  // axes grow right and down, so anchor {1, 1} with pos {-10, -10} sits 10 units inside the
  // bottom-right corner.
  GameObject& panel(GameObject& parent, Vec2 anchor, Vec2 size, Vec2 pos = {}, Color color = Color::rgb(0xff6b6b)) {
    auto& p = parent.scene().create("Panel", &parent);
    auto& rt = p.add<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.sizeDelta = size;
    rt.anchoredPosition = pos;
    p.add<Image>().color = color;
    return p;
  }
  // Particle quads are gathered into a local list and dropped, because these tests only look at
  // the items. The items keep the order in which they would be drawn, and the tests index into
  // them on that basis.
  std::vector<gfx::UiItem> collect(TextureLookup lookup = {}) {
    std::vector<gfx::UiItem> items;
    std::vector<gfx::ParticleQuad> particles;
    // Both scenes are passed, since an object kept across scenes must still show up beside those
    // of the current one.
    collectUi({&engine->scene(), &engine->persistentScene()}, engine->screenSize(), lookup, &bridge, 1.f / 60,
              {items, particles});
    return items;
  }
  // Shared by repeated collect() calls within one test. The framework builds a new fixture for
  // each test, so nothing carries over to the next.
  ParticleBridge bridge;
};

// The margin of a hundredth of a pixel absorbs float rounding from the anchor and scale sums.
void expectRect(const gfx::UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.w, w, 0.01f);
  EXPECT_NEAR(r.h, h, 0.01f);
}

TEST_F(UiCollectorTest, CornerAnchoredPanelHoldsItsCornerFromFourThirdsToTwentyNinths) {
  // The first three screens differ only in width and keep scale 1; the last doubles the height and
  // gets scale 2. Scaling that followed the width would fail on the second and third.
  struct Case { Vec2 screen; float scale; } cases[] = {{{960, 720}, 1}, {{1280, 720}, 1}, {{1600, 720}, 1}, {{2560, 1440}, 2}};
  auto& c = canvas();
  // On 1280 x 720 this gives x = 1280 - 210 = 1070 and y = 720 - 110 = 610, with the right edge at
  // 1270, ten pixels from the border.
  panel(c, {1, 1}, {200, 100}, {-10, -10});
  for (const Case& k : cases) {
    engine->setScreenSize(k.screen);
    auto items = collect();
    ASSERT_EQ(items.size(), 1u);
    const gfx::UiRect& r = items[0].image.rect;
    // Bottom-right corner, 10 canvas units in, scaled by the screen height.
    expectRect(r, k.screen.x - 210 * k.scale, k.screen.y - 110 * k.scale, 200 * k.scale, 100 * k.scale);
  }
}

TEST_F(UiCollectorTest, ScaledParentShrinksItsTreeAroundItsPivotAndTextScalesOnTheGpu) {
  auto& c = canvas();
  auto& p = panel(c, {0.5f, 0.5f}, {400, 200});
  auto& label = scene().create("Label", &p);
  auto& rt = label.add<RectTransform>();
  // Anchors at opposite corners with a zero sizeDelta stretch the label over its whole parent, so
  // it is laid out at 400 x 200 before any scale applies.
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  auto& t = label.add<Text>();
  t.text = "Hello";
  t.fontSize = 40;
  // The scale is set on the parent only, so the label can shrink only by inheriting it.
  p.transform().localScale = {0.5f, 0.5f, 1};
  auto items = collect();
  ASSERT_EQ(items.size(), 2u);
  // Half of 400 x 200 is 200 x 100, and around the screen centre (640, 360) its corner lands at
  // (540, 310). Scaling around the corner instead of the pivot would move it.
  expectRect(items[0].image.rect, 640 - 100, 360 - 50, 200, 100);
  ASSERT_EQ(items[1].kind, gfx::UiItem::Kind::Text);
  expectRect(items[1].text.rect, 640 - 100, 360 - 50, 200, 100);
  EXPECT_FLOAT_EQ(items[1].text.style.size, 40);  // made at the laid-out size...
  EXPECT_FLOAT_EQ(items[1].text.scale, 0.5f);     // ...and drawn at half
}

TEST_F(UiCollectorTest, PressedButtonDrawsSmallerAndDarker) {
  auto& c = canvas();
  // Starting from white leaves the red channel at 1, so any darkening of the pressed button shows
  // as a lower value.
  auto& b = panel(c, {0.5f, 0.5f}, {200, 100}, {}, Color{1, 1, 1, 1});
  b.add<Button>().onClick = [] {};
  auto before = collect();
  // The press lands on the centre of the button. One tick has to follow before the button reports
  // itself pressed, and only then does the second collect() differ from the first.
  engine->input().pointerDown({640, 360});
  engine->tick(1.f / 60);
  ASSERT_TRUE(b.get<Button>()->isPressed());
  auto after = collect();
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_LT(after[0].image.rect.w, before[0].image.rect.w);
  EXPECT_NEAR(after[0].image.rect.x + after[0].image.rect.w / 2, 640, 0.01f);  // shrinks around its centre
  EXPECT_LT(after[0].image.color.r, 0.95f);
}

TEST_F(UiCollectorTest, HiddenObjectsAndDisabledComponentsDrawNothing) {
  auto& c = canvas();
  auto& shown = panel(c, {0.5f, 0.5f}, {100, 100});
  auto& hiddenParent = panel(c, {0.5f, 0.5f}, {100, 100});
  // This child is active itself and must vanish only because its parent is hidden.
  panel(hiddenParent, {0.5f, 0.5f}, {50, 50});
  hiddenParent.setActive(false);
  auto& off = panel(c, {0.5f, 0.5f}, {100, 100});
  // Only the component is switched off; the object stays active. This checks a different switch
  // from setActive().
  off.get<Image>()->setEnabled(false);
  auto& hiddenCanvas = canvas(5);
  panel(hiddenCanvas, {0.5f, 0.5f}, {100, 100});
  hiddenCanvas.setActive(false);
  (void)shown;
  // Five panels were made, and four are ruled out: the hidden parent, its child, the disabled
  // image and the one on the hidden canvas.
  EXPECT_EQ(collect().size(), 1u);
}

TEST_F(UiCollectorTest, AFilledImageDrawsOnlyWhenSomethingOfItIsFilled) {
  auto& c = canvas();
  auto& p = panel(c, {0.5f, 0.5f}, {100, 100});
  auto& img = *p.get<Image>();
  img.type = ImageType::Filled;
  // Zero and below give no item at all, while even 0.01 gives one, so small amounts must not be
  // rounded away. The values run on one image, which also shows that an empty fill does not stick.
  for (float amount : {0.f, -0.02f, 0.01f, 1.f}) {
    img.fillAmount = amount;
    EXPECT_EQ(collect().size(), amount > 0 ? 1u : 0u) << amount;
  }
}

TEST_F(UiCollectorTest, CanvasesDrawBySortingOrderAcrossSurvivingObjects) {
  // The canvases are created in the order 10, -1, 0, so neither creation order nor its reverse
  // gives the expected result.
  auto& top = canvas(10);
  panel(top, {0.5f, 0.5f}, {10, 10}, {}, Color{0, 0, 1, 1});
  // Once kept, this canvas is collected from the persistent scene. Its order must still be
  // compared with canvases of the current scene: sorting each scene by itself and joining the
  // lists would fail if the persistent one came first.
  engine->keepAcrossScenes(top);
  auto& low = canvas(-1);
  panel(low, {0.5f, 0.5f}, {10, 10}, {}, Color{1, 0, 0, 1});
  auto& mid = canvas(0);
  panel(mid, {0.5f, 0.5f}, {10, 10}, {}, Color{0, 1, 0, 1});
  auto items = collect();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].image.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(items[1].image.color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(items[2].image.color, (Color{0, 0, 1, 1}));
}

TEST_F(UiCollectorTest, SpritesBecomeEmojiPicturesTexturesOrPlainRoundedPanels) {
  auto& c = canvas();
  auto& pic = panel(c, {0.5f, 0.5f}, {100, 100});
  // Emoji text becomes an item of its own kind, which carries the text itself and not a texture
  // id.
  pic.get<Image>()->sprite = {"Apple", "\xF0\x9F\x8D\x8E", "", {}};
  auto& file = panel(c, {0.5f, 0.5f}, {100, 100});
  file.get<Image>()->sprite = {"Photo", "", "/pictures/photo.png", {}};
  auto& plain = panel(c, {0.5f, 0.5f}, {100, 100});
  plain.get<Image>()->cornerRadius = 20;
  // A height of 1440 gives scale 2, which turns the corner radius of 20 into 40.
  engine->setScreenSize({2560, 1440});
  TextureLookup lookup;
  std::string asked;
  // The stub records the path it was asked for and answers with a recognisable id, so the test can
  // follow the path in and the id out. It captures a local by reference and is used only while
  // that local lives.
  lookup.file = [&](const std::string& f) { asked = f; return gfx::TextureId{7}; };
  auto items = collect(lookup);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, gfx::UiItem::Kind::Emoji);
  EXPECT_EQ(items[0].emoji.emoji, "\xF0\x9F\x8D\x8E");
  EXPECT_EQ(items[1].image.texture, 7u);
  EXPECT_EQ(asked, "/pictures/photo.png");
  // Texture 0 marks a panel with no picture, drawn in plain colour.
  EXPECT_EQ(items[2].image.texture, 0u);
  EXPECT_FLOAT_EQ(items[2].image.cornerRadius, 40);  // canvas units scaled by the screen height
}

TEST_F(UiCollectorTest, PicturesMadeByTheGameAreDrawnBeforeAnyFile) {
  auto& c = canvas();
  auto made = std::make_shared<Picture>();
  made->width = made->height = 2;
  // Two by two pixels at four bytes each make 16 bytes.
  made->rgba.assign(16, 255);
  auto& both = panel(c, {0.5f, 0.5f}, {100, 100});
  // The same sprite gets both a picture and a file, to force a choice between them.
  both.get<Image>()->sprite.picture = made;
  both.get<Image>()->sprite.file = "/pictures/photo.png";
  TextureLookup lookup;
  int files = 0;
  const Picture* asked = nullptr;
  lookup.file = [&](const std::string&) { ++files; return gfx::TextureId{7}; };
  lookup.picture = [&](const std::shared_ptr<const Picture>& p) { asked = p.get(); return gfx::TextureId{9}; };
  auto items = collect(lookup);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].image.texture, 9u);
  // The lookup must receive the very same object, not a copy with equal pixels.
  EXPECT_EQ(asked, made.get());
  // The file lookup must not even be called when a picture exists; calling it and ignoring the
  // answer would fail here.
  EXPECT_EQ(files, 0);
}

TEST_F(UiCollectorTest, TextSizeAlignmentAndOutlineFollowTheCanvas) {
  auto& c = canvas();
  auto& p = panel(c, {0, 0}, {300, 80});
  // With the image off, the object yields only its text, so items[0] is the text item.
  p.get<Image>()->setEnabled(false);
  auto& t = p.add<Text>();
  t.text = "Cat";
  t.fontSize = 36;
  t.align = TextAlign::Left;
  t.outline = Color{0, 0, 0, 0.5f};
  engine->setScreenSize({2560, 1440});
  auto items = collect();
  ASSERT_EQ(items.size(), 1u);
  // Canvas scale goes into the font size itself, 36 * 2 = 72, so the glyphs are made at full size.
  // A localScale is handled differently: it leaves style.size alone and ends up in text.scale.
  EXPECT_FLOAT_EQ(items[0].text.style.size, 72);
  EXPECT_EQ(items[0].text.style.align, gfx::TextAlign::Left);
  EXPECT_EQ(items[0].text.style.effect, gfx::TextEffect::Outline);
  expectRect(items[0].text.rect, 0, 0, 600, 160);
}

// Fill settings as the engine numbers them must cover the same part of the image once mapped.
TEST(FillMapping, EngineOriginsCoverTheExpectedPart) {
  // Each row names one point the fill must cover and one it must leave free, well away from the
  // edge between them. With Horizontal, origin 0 and amount 0.3, the filled part ends at x = 0.3,
  // so 0.1 is in and 0.9 is out.
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 inside, outside;  // 0..1 across the image, y up
    const char* what;
  } cases[] = {
      {FillMethod::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.9f, 0.5f}, "horizontal from the left"},
      {FillMethod::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.1f, 0.5f}, "horizontal from the right"},
      {FillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.1f}, {0.5f, 0.9f}, "vertical from the bottom"},
      {FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.9f}, {0.5f, 0.1f}, "vertical from the top"},
      {FillMethod::Radial360, 0, true, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}, "360 from the bottom, clockwise"},
      {FillMethod::Radial360, 1, true, 0.25f, {0.75f, 0.25f}, {0.75f, 0.75f}, "360 from the right, clockwise"},
      {FillMethod::Radial360, 2, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}, "360 from the top, clockwise"},
      {FillMethod::Radial360, 3, true, 0.25f, {0.25f, 0.75f}, {0.25f, 0.25f}, "360 from the left, clockwise"},
      {FillMethod::Radial360, 0, false, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}, "360 from the bottom, anticlockwise"},
      {FillMethod::Radial360, 6, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.25f}, "out of range wraps (6 is top)"},
      {FillMethod::Radial180, 0, true, 0.5f, {0.25f, 0.25f}, {0.75f, 0.25f}, "180 from the bottom edge"},
      {FillMethod::Radial90, 0, true, 0.5f, {0.3f, 0.7f}, {0.7f, 0.3f}, "90 from the bottom-left corner"},
  };
  for (const Case& c : cases) {
    // The origin is mapped together with its method because the same number means different sides:
    // 0 is the left for Horizontal but the bottom for Vertical. For Radial360 it wraps at four, so
    // 6 becomes 6 - 4 = 2, the top.
    gfx::FillMask m = gfx::fillMask(true, desktop::toGfx(c.method), c.amount, desktop::toGfxOrigin(c.method, c.origin),
                                    c.clockwise);
    // The row's description is printed on failure, since the line number alone would not tell
    // which row broke.
    EXPECT_TRUE(gfx::fillCovers(m, c.inside)) << c.what;
    EXPECT_FALSE(gfx::fillCovers(m, c.outside)) << c.what;
  }
}

}  // namespace
}  // namespace kt::desktop

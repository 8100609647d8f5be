// A small engine scene drawn through SceneRenderer into a hidden offscreen window, checked
// at pixels that any correct renderer gets right.
#include "desktop_fixture.h"
#include "platform/core/components.h"
#include "platform/core/renderables.h"
#include "platform/core/ui.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"

namespace kt::desktop {
namespace {

const Color kSky = Color::rgb(0x9fd8ff);
const Color kFill = Color::rgb(0x3050ff);

class SceneRenderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    std::string error;
    gfx::WindowOptions o;
    o.width = 640;
    o.height = 360;
    o.hidden = true;
    o.vsync = false;
    window = gfx::Window::open(o, error);
    if (!window) GTEST_SKIP() << "no GL 3.3 context here: " << error;
    renderer = gfx::Renderer::create(error);
    ASSERT_TRUE(renderer) << error;
    sceneRenderer = std::make_unique<SceneRenderer>(*renderer, engine->log());
    engine->setScreenSize({static_cast<float>(window->pixelWidth()), static_cast<float>(window->pixelHeight())});
    engine->setRenderer(sceneRenderer.get());
  }
  void TearDown() override {
    if (engine) engine->setRenderer(nullptr);
    sceneRenderer.reset();
    renderer.reset();
    window.reset();
    test::EngineTest::TearDown();
  }
  gfx::RgbaImage shot() {
    engine->tick(1.f / 60);
    return gfx::readPixels(window->pixelWidth(), window->pixelHeight());
  }
  struct Rgb { int r, g, b; };
  static Rgb at(const gfx::RgbaImage& img, int x, int y) {
    const std::uint8_t* p = img.at(x, y);
    return {p[0], p[1], p[2]};
  }
  static bool near(Rgb a, Color c, int tol = 12) {
    auto d = [&](int v, float f) { return std::abs(v - static_cast<int>(f * 255.f + 0.5f)) <= tol; };
    return d(a.r, c.r) && d(a.g, c.g) && d(a.b, c.b);
  }
  static int darkPixels(const gfx::RgbaImage& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Rgb p = at(img, x, y);
        n += p.r + p.g + p.b < 200;
      }
    return n;
  }
  std::unique_ptr<gfx::Window> window;
  std::unique_ptr<gfx::Renderer> renderer;
  std::unique_ptr<SceneRenderer> sceneRenderer;
};

TEST_F(SceneRenderTest, BoxFillAndTextShowWhereTheSceneSaysAndHiddenOnesDoNot) {
  auto& cam = scene().create("Camera");
  cam.transform().localPosition = {0, 0, -5};
  cam.add<Camera>().background = kSky;
  auto& box = scene().create("Box");
  box.transform().localRotation = Quat::euler({0, 30, 0});
  box.add<MeshRenderer>().color = {1, 0, 0, 1};

  auto& canvas = scene().create("Canvas");
  canvas.add<Canvas>();
  // 200 canvas units square, 20 in from the top-left: 100 px at (10, 10) on a 360 px screen.
  auto& ring = scene().create("Ring", &canvas);
  auto& rt = ring.add<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = {20, 20};
  rt.sizeDelta = {200, 200};
  auto& img = ring.add<Image>();
  img.color = kFill;
  img.type = ImageType::Filled;
  img.fillMethod = FillMethod::Radial360;
  img.fillOrigin = 0;  // bottom, clockwise: a quarter covers the bottom-left quadrant
  img.fillAmount = 0.25f;
  // A dark word along the bottom: canvas rect 600x160 centred, 20 up from the bottom edge.
  auto& label = scene().create("Label", &canvas);
  auto& lrt = label.add<RectTransform>();
  lrt.anchorMin = lrt.anchorMax = lrt.pivot = {0.5f, 1};
  lrt.anchoredPosition = {0, -20};
  lrt.sizeDelta = {600, 160};
  auto& text = label.add<Text>();
  text.text = "Hello";
  text.fontSize = 120;
  text.color = Color::rgb(0x202040);
  auto& hidden = scene().create("Hidden", &canvas);
  auto& hrt = hidden.add<RectTransform>();
  hrt.anchorMin = hrt.anchorMax = hrt.pivot = {1, 0};
  hrt.sizeDelta = {200, 200};
  hidden.add<Image>().color = {0, 0, 0, 1};
  hidden.setActive(false);

  gfx::RgbaImage img0 = shot();
  ASSERT_EQ(img0.width, 640);
  EXPECT_TRUE(near(at(img0, 600, 180), kSky));  // clear colour at the right edge
  EXPECT_TRUE(near(at(img0, 630, 10), kSky));   // where the hidden panel would be
  Rgb mid = at(img0, 320, 180);
  EXPECT_GT(mid.r, 150);
  EXPECT_LT(mid.g, 70);
  EXPECT_LT(mid.b, 70);
  // The ring's quadrants: only the bottom-left one is filled.
  EXPECT_TRUE(near(at(img0, 35, 85), kFill));
  EXPECT_TRUE(near(at(img0, 35, 35), kSky));
  EXPECT_TRUE(near(at(img0, 85, 35), kSky));
  EXPECT_TRUE(near(at(img0, 85, 85), kSky));
  // Letters inside the label's rect (x 170..470, y 270..350), none in the same strip at the top.
  EXPECT_GT(darkPixels(img0, 170, 270, 470, 350), 300);
  EXPECT_EQ(darkPixels(img0, 170, 10, 470, 90), 0);
}

TEST_F(SceneRenderTest, FadeCoversTheScreenLast) {
  auto& cam = scene().create("Camera");
  cam.add<Camera>().background = kSky;
  scene().create("Fade").add<ScreenFade>().color = {0, 0, 0, 1};
  gfx::RgbaImage img0 = shot();
  EXPECT_TRUE(near(at(img0, 320, 180), {0, 0, 0, 1}));
}

}  // namespace
}  // namespace kt::desktop

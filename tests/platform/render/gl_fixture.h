/*
 * Gives each test built on it a fresh window and renderer, then takes them down again. A test
 * calls draw to render one frame and read it back, picks single pixels with pixel and compares
 * them with near, which allows a small error per channel. A window that cannot open skips the
 * test, but a renderer that cannot be created fails it.
 */
#pragma once
// A hidden window with a GL context and a renderer, or a skipped test saying why not.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"

namespace kt::gfx::test {

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kW = 320, kH = 240;
  void SetUp() override {
    std::string error;
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.hidden = true;
    o.vsync = false;
    window = Window::open(o, error);
    if (!window) GTEST_SKIP() << "no GL 3.3 context here: " << error;
    renderer = Renderer::create(error);
    ASSERT_TRUE(renderer) << error;
  }
  void TearDown() override {
    // The renderer goes first, while its window still exists. After a skip both are null and reset
    // does nothing.
    renderer.reset();
    window.reset();
  }
  int w() const { return window->pixelWidth(); }
  int h() const { return window->pixelHeight(); }
  RgbaImage draw(const FrameDesc& f) {
    renderer->frame(f, w(), h());
    return readPixels(w(), h());
  }
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

struct Rgb {
  int r, g, b;
};
inline Rgb pixel(const RgbaImage& img, int x, int y) {
  const std::uint8_t* p = img.at(x, y);
  return {p[0], p[1], p[2]};
}
// Channels are scaled to 0..255 and rounded: 0.5 becomes 128, so the default tolerance accepts 122
// to 134. Alpha is not compared.
inline bool near(Rgb a, Color c, int tol = 6) {
  auto d = [&](int v, float f) { return std::abs(v - static_cast<int>(f * 255.f + 0.5f)) <= tol; };
  return d(a.r, c.r) && d(a.g, c.g) && d(a.b, c.b);
}

}  // namespace kt::gfx::test

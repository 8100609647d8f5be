// Fill masks on screen images: the letter-tracing game relies on these being exact.
#include "platform/render/fill.h"

#include <gtest/gtest.h>

#include "gl_fixture.h"

namespace kt::gfx {
namespace {

// A point in the image's own space, from 0 to 1 both ways, and whether the fill must cover it.
struct Sample {
  float u, v;  // local point, v up
  bool covered;
};

// The meaning of the origin number depends on the method: in the table below, 1 is the right side
// for Radial360, the left for Radial180 and the top for Vertical.
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  std::vector<Sample> samples;
};

// The centres of the four quarters. They lie well away from the edges of quarter and half fills,
// so rounding cannot tip them over.
const Sample TL{0.25f, 0.75f, true}, TR{0.75f, 0.75f, true}, BL{0.25f, 0.25f, true}, BR{0.75f, 0.25f, true};
// Takes its sample by value, so marking it as uncovered leaves the shared constants alone.
Sample out(Sample s) { s.covered = false; return s; }

// Both the CPU mask and the shader are held to this table. For example, a clockwise Radial90 fill
// of 0.2 from the bottom right sweeps 18 degrees up from the bottom edge: the point (0.2, 0.05) is
// about 4 degrees up and covered, while (0.9, 0.5) is about 79 degrees up and not.
std::vector<FillCase> cases() {
  return {
      {"360 top cw quarter", FillMethod::Radial360, 2, true, 0.25f, {TR, out(TL), out(BR), out(BL)}},
      {"360 top ccw quarter", FillMethod::Radial360, 2, false, 0.25f, {TL, out(TR), out(BR), out(BL)}},
      {"360 bottom cw half", FillMethod::Radial360, 0, true, 0.5f, {TL, BL, out(TR), out(BR)}},
      {"360 right cw three quarters", FillMethod::Radial360, 1, true, 0.75f, {BR, BL, TL, out(TR)}},
      {"360 left ccw quarter", FillMethod::Radial360, 3, false, 0.25f, {BL, out(TL), out(BR), out(TR)}},
      {"360 empty", FillMethod::Radial360, 2, true, 0.f, {out(TL), out(TR), out(BL), out(BR)}},
      {"360 full", FillMethod::Radial360, 2, true, 1.f, {TL, TR, BL, BR}},
      {"180 bottom cw half", FillMethod::Radial180, 0, true, 0.5f, {{0.25f, 0.5f, true}, {0.75f, 0.5f, false}}},
      {"180 left ccw half", FillMethod::Radial180, 1, false, 0.5f, {{0.5f, 0.25f, true}, {0.5f, 0.75f, false}}},
      {"180 top cw half", FillMethod::Radial180, 2, true, 0.5f, {{0.75f, 0.5f, true}, {0.25f, 0.5f, false}}},
      {"90 bottom-left cw half", FillMethod::Radial90, 0, true, 0.5f, {{0.25f, 0.75f, true}, {0.75f, 0.25f, false}}},
      {"90 top-right ccw half", FillMethod::Radial90, 2, false, 0.5f, {{0.25f, 0.75f, true}, {0.75f, 0.25f, false}}},
      {"90 bottom-right cw small", FillMethod::Radial90, 3, true, 0.2f, {{0.2f, 0.05f, true}, {0.9f, 0.5f, false}}},
      {"horizontal left", FillMethod::Horizontal, 0, true, 0.3f, {{0.2f, 0.5f, true}, {0.4f, 0.5f, false}}},
      {"horizontal right", FillMethod::Horizontal, 1, true, 0.3f, {{0.8f, 0.5f, true}, {0.6f, 0.5f, false}}},
      {"vertical bottom", FillMethod::Vertical, 0, true, 0.6f, {{0.5f, 0.5f, true}, {0.5f, 0.7f, false}}},
      {"vertical top", FillMethod::Vertical, 1, true, 0.25f, {{0.5f, 0.9f, true}, {0.5f, 0.6f, false}}},
  };
}

TEST(FillMask, CpuReferenceMatchesTheTable) {
  for (const FillCase& c : cases()) {
    FillMask m = fillMask(true, c.method, c.amount, c.origin, c.clockwise);
    for (const Sample& s : c.samples)
      EXPECT_EQ(fillCovers(m, {s.u, s.v}), s.covered) << c.name << " at " << s.u << "," << s.v;
  }
}

TEST(FillMask, OddSettingsStaySafe) {
  // Combines an amount that is not a number with an origin outside the range used by the table.
  FillMask m = fillMask(true, FillMethod::Radial360, std::nanf(""), -7, true);
  EXPECT_TRUE(fillCovers(m, {0.3f, 0.3f})) << "an unreadable amount shows the whole image";
  EXPECT_TRUE(fillCovers(fillMask(false, FillMethod::Radial90, 0.f, 0, true), {0.9f, 0.9f}))
      << "fill settings do nothing unless the image is filled";
}

using FillDrawTest = test::GlTest;

TEST_F(FillDrawTest, ShaderCoversExactlyTheTableSamples) {
  const UiRect rect{60, 20, 200, 200};
  for (const FillCase& c : cases()) {
    FrameDesc f;
    CameraDesc cam;
    cam.background = {0, 0, 0, 1};
    f.cameras.push_back(cam);
    UiImage img;
    img.rect = rect;
    img.color = {1, 1, 1, 1};
    img.filled = true;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.fillAmount = c.amount;
    f.ui.push_back(uiImage(img));
    RgbaImage shot = draw(f);
    for (const Sample& s : c.samples) {
      // Sample v points up but pixel rows run down, so v is flipped. With this rect, (0.25, 0.75)
      // becomes x = 60 + 50 = 110 and y = 20 + 50 = 70.
      int x = static_cast<int>(rect.x + s.u * rect.w), y = static_cast<int>(rect.y + (1 - s.v) * rect.h);
      test::Rgb p = test::pixel(shot, x, y);
      // The image is white on a black background, so one channel is enough to tell covered from
      // uncovered, and 128 splits the two.
      EXPECT_EQ(p.r > 128, s.covered) << c.name << " at " << s.u << "," << s.v << " red " << p.r;
    }
  }
}

// Every pixel of a part-filled picture, wide and tall ones too, is covered exactly when the
// mask covers its centre; only pixels on the mask's own edge may go either way.
TEST_F(FillDrawTest, EveryPixelFollowsTheMask) {
  // Unlike the table above, this one mixes uneven amounts with oblong rects and fractional
  // positions, where an angle measured in pixels would differ from one measured in the image's own
  // space.
  struct Case { FillMethod method; int origin; bool clockwise; float amount; UiRect rect; };
  const Case table[] = {
      {FillMethod::Radial360, 2, true, 0.13f, {30, 20, 180, 180}},  {FillMethod::Radial360, 2, true, 0.62f, {30, 20, 180, 180}},
      {FillMethod::Radial360, 0, false, 0.91f, {20, 30, 260, 120}}, {FillMethod::Radial360, 1, true, 0.37f, {40.5f, 10.25f, 90, 210}},
      {FillMethod::Radial360, 3, false, 0.5f, {10, 10, 200, 200}},  {FillMethod::Radial180, 1, true, 0.73f, {20, 20, 240, 160}},
      {FillMethod::Radial90, 2, false, 0.41f, {20, 20, 200, 140}},  {FillMethod::Radial90, 0, true, 0.99f, {20, 20, 160, 200}},
      {FillMethod::Horizontal, 1, true, 0.33f, {15.5f, 20, 250, 90}}, {FillMethod::Vertical, 0, true, 0.58f, {20, 20.75f, 80, 200}},
  };
  for (const Case& c : table) {
    FrameDesc f;
    CameraDesc cam;
    cam.background = {0, 0, 0, 1};
    f.cameras.push_back(cam);
    UiImage img;
    img.rect = c.rect;
    img.color = {1, 1, 1, 1};
    img.filled = true;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.fillAmount = c.amount;
    f.ui.push_back(uiImage(img));
    RgbaImage shot = draw(f);
    FillMask m = fillMask(true, c.method, c.amount, c.origin, c.clockwise);
    auto expected = [&](int x, int y) {
      // Uses the pixel's centre, hence the 0.5. For the rect {30, 20, 180, 180}, pixel (30, 20)
      // gives u of about 0.003 and v of about 0.997, the top left corner.
      float u = (static_cast<float>(x) + 0.5f - c.rect.x) / c.rect.w, v = 1 - (static_cast<float>(y) + 0.5f - c.rect.y) / c.rect.h;
      // Points outside the image are uncovered whatever the mask says, so the image's own border
      // counts as an edge as well.
      return u >= 0 && u <= 1 && v >= 0 && v <= 1 && fillCovers(m, {u, v});
    };
    int wrong = 0, shown = 0;
    for (int y = 1; y + 1 < h(); ++y)
      for (int x = 1; x + 1 < w(); ++x) {
        bool drawn = test::pixel(shot, x, y).r > 128, want = expected(x, y);
        shown += drawn;
        if (drawn == want) continue;
        // A mismatch is forgiven only if one of the surrounding pixels is expected to differ from
        // this one, which means the edge passes within a pixel. Inside an area that is all covered
        // or all uncovered, every mismatch counts.
        bool onEdge = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) onEdge = onEdge || expected(x + dx, y + dy) != want;
        if (!onEdge) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    // If mask and shader both covered nothing they would agree perfectly, so something must have
    // been drawn as well.
    EXPECT_GT(shown, 0);
  }
}

TEST_F(FillDrawTest, RoundedCornersCutTheCornerAndKeepTheMiddle) {
  FrameDesc f;
  CameraDesc cam;
  cam.background = {0, 0, 0, 1};
  f.cameras.push_back(cam);
  UiImage img;
  img.rect = {40, 40, 200, 120};
  img.color = Color::rgb(0xff8040);
  img.cornerRadius = 40;
  f.ui.push_back(uiImage(img));
  RgbaImage shot = draw(f);
  // The corner's circle has its centre at (80, 80) and a radius of 40. The centre of pixel (42,
  // 42) is about 53 away from it, so the background must show there.
  EXPECT_TRUE(test::near(test::pixel(shot, 42, 42), {0, 0, 0, 1}));
  EXPECT_TRUE(test::near(test::pixel(shot, 140, 100), img.color));
  EXPECT_TRUE(test::near(test::pixel(shot, 140, 42), img.color)) << "straight edges stay full";
}

}  // namespace
}  // namespace kt::gfx

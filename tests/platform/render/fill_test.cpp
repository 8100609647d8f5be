// Fill masks on screen images: the letter-tracing game relies on these being exact.
#include "platform/render/fill.h"

#include <gtest/gtest.h>

#include "gl_fixture.h"

namespace kt::gfx {
namespace {

struct Sample {
  float u, v;  // local point, v up
  bool covered;
};

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  std::vector<Sample> samples;
};

const Sample TL{0.25f, 0.75f, true}, TR{0.75f, 0.75f, true}, BL{0.25f, 0.25f, true}, BR{0.75f, 0.25f, true};
Sample out(Sample s) { s.covered = false; return s; }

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
      int x = static_cast<int>(rect.x + s.u * rect.w), y = static_cast<int>(rect.y + (1 - s.v) * rect.h);
      test::Rgb p = test::pixel(shot, x, y);
      EXPECT_EQ(p.r > 128, s.covered) << c.name << " at " << s.u << "," << s.v << " red " << p.r;
    }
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
  EXPECT_TRUE(test::near(test::pixel(shot, 42, 42), {0, 0, 0, 1}));
  EXPECT_TRUE(test::near(test::pixel(shot, 140, 100), img.color));
  EXPECT_TRUE(test::near(test::pixel(shot, 140, 42), img.color)) << "straight edges stay full";
}

}  // namespace
}  // namespace kt::gfx

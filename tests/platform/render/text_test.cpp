/*
 * Rasterizes text and emoji into byte buffers and checks their size and coverage, with no window
 * opened. Text has two channels per pixel, letters in the first and outline or shadow in the
 * second, while emoji have four colour bytes. Both rasterizers return false on failure and fill an
 * error string, which the tests search for the cause.
 */
#include <gtest/gtest.h>

#include "platform/render/emoji_cache.h"
#include "platform/render/text_raster.h"

namespace kt::gfx {
namespace {

// The channels are interleaved, so starting at 0 or 1 and stepping by 2 stays in one of them. Only
// values above 128 count, which leaves out faint edges.
int covered(const TextRaster& r, int channel) {
  int n = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < r.rg.size(); i += 2) n += r.rg[i] > 128;
  return n;
}

TEST(Text, RasterHasLettersAndWidthGrowsWithLength) {
  TextRasterizer t;
  ASSERT_TRUE(t.ok()) << t.error();
  TextStyle st;
  st.size = 40;
  float prev = 0;
  for (const char* s : {"A", "Apple", "Apple pie", "Apple pie for you"}) {
    Vec2 m = t.measure(s, st);
    EXPECT_GT(m.x, prev) << s;
    EXPECT_GT(m.y, 30) << s;
    prev = m.x;
    TextRaster r;
    std::string err;
    ASSERT_TRUE(t.rasterize(s, st, 0, r, err)) << err;
    EXPECT_EQ(static_cast<float>(r.width), m.x) << "measure matches what is drawn";
    EXPECT_GT(covered(r, 0), 10);
  }
}

TEST(Text, OutlineAndShadowFillTheSecondChannel) {
  TextRasterizer t;
  TextStyle st;
  st.size = 36;
  TextRaster plain, outline, shadow;
  std::string err;
  ASSERT_TRUE(t.rasterize("Hello", st, 0, plain, err)) << err;
  // The one style is reused with just its effect changed, so any difference between the three
  // rasters comes from the effect.
  st.effect = TextEffect::Outline;
  ASSERT_TRUE(t.rasterize("Hello", st, 0, outline, err)) << err;
  st.effect = TextEffect::Shadow;
  ASSERT_TRUE(t.rasterize("Hello", st, 0, shadow, err)) << err;
  EXPECT_EQ(covered(plain, 1), 0);
  EXPECT_GT(covered(outline, 1), covered(outline, 0)) << "the outline surrounds the letters";
  EXPECT_GT(outline.width, plain.width);
  EXPECT_GT(covered(shadow, 1), 10);
}

TEST(Text, WrappingMakesMoreLinesAndBoldIsWider) {
  TextRasterizer t;
  TextStyle st;
  st.size = 30;
  const std::string s = "The little red car drives to the big blue house";
  Vec2 one = t.measure(s, st), wrapped = t.measure(s, st, 200);
  EXPECT_LE(wrapped.x, 200);
  EXPECT_GT(wrapped.y, one.y * 2);
  TextStyle bold = st;
  bold.bold = true;
  EXPECT_GT(t.measure(s, bold).x, one.x);
  // A newline breaks the line even with no wrap width given. The factor is below 2 so that height
  // not repeated for each line does not fail the check.
  EXPECT_GT(t.measure("one\ntwo", st).y, t.measure("one", st).y * 1.5f);
}

TEST(Text, BadInputIsReportedNotDrawn) {
  TextRasterizer t;
  TextStyle st;
  TextRaster r;
  std::string err;
  // The bytes FF and FE never occur in valid UTF-8.
  EXPECT_FALSE(t.rasterize("bad \xff\xfe text", st, 0, r, err));
  EXPECT_NE(err.find("UTF-8"), std::string::npos);
  EXPECT_TRUE(t.rasterize("", st, 0, r, err));
  EXPECT_EQ(r.width, 0);
  st.size = 1e9f;  // clamped, not a huge allocation
  EXPECT_TRUE(t.rasterize("x", st, 0, r, err)) << err;
  // Construction with bad paths goes through; the failure shows up at rasterize, and its message
  // must name the first path.
  TextRasterizer missing("/nonexistent/fonts/a.ttf", "/nonexistent/fonts/b.ttf");
  EXPECT_FALSE(missing.rasterize("x", st, 0, r, err));
  EXPECT_NE(err.find("/nonexistent/fonts/a.ttf"), std::string::npos);
  TextRasterizer none("", "");
  EXPECT_FALSE(none.rasterize("x", st, 0, r, err));
  EXPECT_NE(err.find("no font"), std::string::npos);
}

TEST(Emoji, AppleIsAColour136By128Picture) {
  EmojiRasterizer e;
  RgbaImage img;
  std::string err;
  ASSERT_TRUE(e.render("\xF0\x9F\x8D\x8E", img, err)) << err;  // red apple
  EXPECT_EQ(img.width, 136);
  EXPECT_EQ(img.height, 128);
  int red = 0, opaque = 0;
  for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
    // Transparent surroundings and soft edges are left out. The picture has 136 * 128 = 17408
    // pixels, so the 4000 asked for below is a little under a quarter.
    if (img.pixels[i + 3] < 200) continue;
    ++opaque;
    // A white mask would have 255 in all three channels: opaque, but failing the green and blue
    // limits.
    red += img.pixels[i] > 150 && img.pixels[i + 1] < 90 && img.pixels[i + 2] < 90;
  }
  EXPECT_GT(opaque, 4000);
  EXPECT_GT(red, opaque / 3) << "the apple is red, not a white mask";
}

TEST(Emoji, MissingFontIsAClearError) {
  RgbaImage img;
  std::string err;
  EmojiRasterizer e("/nonexistent/emoji.ttf");
  EXPECT_FALSE(e.render("\xF0\x9F\x8D\x8E", img, err));
  EXPECT_NE(err.find("/nonexistent/emoji.ttf"), std::string::npos);
  EmojiRasterizer none("");
  EXPECT_FALSE(none.render("\xF0\x9F\x8D\x8E", img, err));
  EXPECT_NE(err.find("no colour font"), std::string::npos);
}

}  // namespace
}  // namespace kt::gfx

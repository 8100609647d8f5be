// Whole frames drawn into a hidden offscreen window and read back.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "gl_fixture.h"
#include "platform/render/camera_math.h"

namespace kt::gfx {
namespace {

using FrameTest = test::GlTest;
using test::near;
using test::pixel;

const Color kSky = Color::rgb(0x9fd8ff);

// Five units back on the negative Z side with no rotation, which looks along +Z at the origin.
// Tests change the returned copy for their own needs.
CameraDesc lookingAtOrigin() {
  CameraDesc c;
  c.position = {0, 0, -5};
  c.background = kSky;
  return c;
}

// Turned 30 degrees so that the camera sees two side faces at an angle and not one face straight
// on.
MeshItem redBox(Vec3 at = {0, 0, 0}) {
  MeshItem m;
  m.primitive = Primitive::Box;
  m.model = Mat4::trs(at, Quat::euler({0, 30, 0}), {1, 1, 1});
  m.color = {1, 0, 0, 1};
  return m;
}

TEST_F(FrameTest, RedBoxInFrontOfTheCameraIsRedAtTheCentreAndSkyAtTheCorner) {
  FrameDesc f;
  f.cameras.push_back(lookingAtOrigin());
  f.meshes.push_back(redBox());
  RgbaImage shot = draw(f);
  test::Rgb c = pixel(shot, w() / 2, h() / 2);
  EXPECT_GT(c.r, 150);
  EXPECT_LT(c.g, 60);
  EXPECT_LT(c.b, 60);
  EXPECT_TRUE(near(pixel(shot, 2, 2), kSky));
  // The draw count belongs to the frame just drawn, so it must be read before the next one.
  EXPECT_EQ(renderer->stats().meshDrawCalls, 1);
}

TEST_F(FrameTest, EveryPrimitiveShowsItsFrontFacesAtEveryDetail) {
  // Culling the wrong faces would leave the sky showing through. Near, middle and far away
  // the renderer picks a different variant of the mesh.
  for (float distance : {1.6f, 5.f, 25.f})
    for (Primitive p : {Primitive::Box, Primitive::RoundedBox, Primitive::Sphere, Primitive::Cylinder,
                        Primitive::Capsule, Primitive::Cone, Primitive::Torus}) {
      FrameDesc f;
      f.cameras.push_back(lookingAtOrigin());
      // The camera looks along +Z, so moving it further back makes the mesh smaller on screen.
      f.cameras[0].position.z = -distance;
      MeshItem m = redBox();
      m.primitive = p;
      // The torus's hole is at its centre, so look at its ring from above at an angle.
      m.model = p == Primitive::Torus ? Mat4::trs({0.375f, 0, 0}, Quat::euler({-60, 0, 0}), {1, 1, 1}) : m.model;
      f.meshes.push_back(m);
      int dx = p == Primitive::Torus && distance < 10 ? 2 : 0;
      test::Rgb c = pixel(draw(f), w() / 2 + dx, h() / 2);
      EXPECT_GT(c.r, 120) << static_cast<int>(p) << " at " << distance;
      // The blue limit is what tells the red mesh from the sky, whose blue is at full strength.
      EXPECT_LT(c.b, 80) << static_cast<int>(p) << " at " << distance;
    }
}

TEST_F(FrameTest, MeshesOutsideTheViewAreSkippedAndTheRestDrawn) {
  FrameDesc f;
  f.cameras.push_back(lookingAtOrigin());
  f.meshes.push_back(redBox({0, 0, 0}));
  f.meshes.push_back(redBox({0, 0, -20}));  // behind the camera
  f.meshes.push_back(redBox({40, 0, 0}));   // far to the side
  RgbaImage shot = draw(f);
  EXPECT_GT(pixel(shot, w() / 2, h() / 2).r, 150);
  // Only the visible box may reach the graphics card; the other two must be dropped before a draw
  // call is made for them.
  EXPECT_EQ(renderer->stats().meshDrawCalls, 1);
}

TEST_F(FrameTest, PicturesWithClearMarginsDrawTheirVisiblePartInPlace) {
  // Quads of pictures are cut to their visible texels: what shows must not move or flip.
  // A 32x32 picture, red only in the block x 4..11, y 4..11 (top-left corner region).
  std::vector<std::uint8_t> px(32 * 32 * 4, 0);
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) {
      // Four bytes per texel, row by row: the first painted one, (4, 4), starts at byte (4 * 32 +
      // 4) * 4 = 528. The buffer starts as zeros, so everything outside the block stays fully
      // transparent.
      std::uint8_t* q = &px[static_cast<std::size_t>(y * 32 + x) * 4];
      q[0] = 255;
      q[3] = 255;
    }
  std::string error;
  TextureId id = renderer->createTexture(32, 32, px.data(), error);
  ASSERT_NE(id, 0u) << error;
  FrameDesc f;
  f.cameras.push_back(lookingAtOrigin());
  UiImage img;
  img.rect = {0, 0, 160, 160};
  img.texture = id;
  f.ui.push_back(uiImage(img));
  RgbaImage shot = draw(f);
  // Texels 4..11 of 32 over 160 pixels: 20..60.
  EXPECT_GT(pixel(shot, 40, 40).r, 200);
  EXPECT_LT(pixel(shot, 40, 40).g, 40);
  // These three points are where the block would land if the picture were flipped: mirrored left
  // to right, texels 20 to 27 would cover pixels 100 to 140, with 120 in the middle.
  EXPECT_TRUE(near(pixel(shot, 120, 120), kSky));
  EXPECT_TRUE(near(pixel(shot, 40, 120), kSky));
  EXPECT_TRUE(near(pixel(shot, 120, 40), kSky));
  // The same picture as a world sprite, two units wide, centred: red in the upper left.
  f.ui.clear();
  SpriteItem s;
  s.texture = id;
  // World sprites go through the camera, unlike the screen image above, so the cut has to be right
  // on this path as well.
  s.size = {2, 2};
  f.sprites.push_back(s);
  shot = draw(f);
  int found = 0;
  for (int y = 0; y < h(); y += 2)
    for (int x = 0; x < w(); x += 2) {
      test::Rgb c = pixel(shot, x, y);
      if (c.r > 200 && c.g < 60) {
        ++found;
        EXPECT_LT(x, w() / 2) << "left half";
        EXPECT_LT(y, h() / 2) << "upper half";
      }
    }
  // The checks in the loop run only for red pixels and would pass on a picture without any, so a
  // minimum number is required.
  EXPECT_GT(found, 10);
}

TEST_F(FrameTest, MirroredModelStillShowsItsOutside) {
  FrameDesc f;
  f.cameras.push_back(lookingAtOrigin());
  MeshItem m = redBox();
  // A negative scale on one axis reverses the winding of every triangle. Culling that ignored this
  // would drop the outside faces and show the inside of the box.
  m.model = Mat4::trs({0, 0, 0}, Quat::euler({0, 30, 0}), {-1, 1, 1});
  f.meshes.push_back(m);
  EXPECT_GT(pixel(draw(f), w() / 2, h() / 2).r, 150);
}

TEST_F(FrameTest, OrthoCameraTenUnitsHighPutsYFiveAtTheTopEdge) {
  FrameDesc f;
  CameraDesc c = lookingAtOrigin();
  c.orthographic = true;
  c.orthographicSize = 5;
  f.cameras.push_back(c);
  // A thin bar from y=4.8 to y=5.2: the half below 5 shows in the top rows only.
  MeshItem bar = redBox();
  bar.model = Mat4::trs({0, 5, 0}, Quat{}, {2, 0.4f, 1});
  f.meshes.push_back(bar);
  RgbaImage shot = draw(f);
  // Ten units fill the height. In a frame 240 pixels high that is 24 pixels per unit: the visible
  // half of the bar is 0.2 units or 4.8 rows deep, so the probe at 0.15 (row 3) lies in it and the
  // one at 0.3 (row 7) below it.
  float pxPerUnit = static_cast<float>(h()) / 10.f;
  EXPECT_GT(pixel(shot, w() / 2, 0).r, 150);
  EXPECT_GT(pixel(shot, w() / 2, static_cast<int>(0.15f * pxPerUnit)).r, 150);
  EXPECT_TRUE(near(pixel(shot, w() / 2, static_cast<int>(0.3f * pxPerUnit)), kSky));
}

TEST_F(FrameTest, CamerasDrawInDepthOrderInsideTheirViewports) {
  FrameDesc f;
  CameraDesc right = lookingAtOrigin();
  right.viewport = {0.5f, 0, 0.5f, 1};
  right.background = Color::rgb(0x00ff00);
  right.depth = 2;
  CameraDesc full = lookingAtOrigin();
  full.background = Color::rgb(0x0000ff);
  full.depth = 1;
  // Drawn in list order, the full-screen camera would clear last and paint blue over the green
  // half. By depth it goes first, and the right one draws over it.
  f.cameras = {right, full};  // listed out of order on purpose
  RgbaImage shot = draw(f);
  EXPECT_TRUE(near(pixel(shot, 5, 5), Color::rgb(0x0000ff)));
  EXPECT_TRUE(near(pixel(shot, w() - 5, 5), Color::rgb(0x00ff00)));
  // Index 0 is the right-hand camera. With it off, nothing covers the blue on that side.
  f.cameras[0].enabled = false;
  EXPECT_TRUE(near(pixel(draw(f), w() - 5, 5), Color::rgb(0x0000ff)));
}

TEST_F(FrameTest, BlobShadowDarkensTheGroundUnderTheItem) {
  FrameDesc f;
  CameraDesc c;
  c.position = {0, 4, -4};
  // From four units up and four back, a pitch of 45 degrees points the camera straight at the
  // origin.
  c.rotation = Quat::euler({45, 0, 0});
  f.cameras.push_back(c);
  MeshItem ground;
  ground.primitive = Primitive::Plane;
  ground.model = Mat4::trs({0, 0, 0}, Quat{}, {20, 1, 20});
  ground.color = Color::rgb(0x9be07a);
  MeshItem ball = redBox({0, 1.5f, 0});
  ball.primitive = Primitive::Sphere;
  // The small ball floats about 1.06 units away from the line between the camera and the origin,
  // so it casts its shadow there without hiding the spot.
  ball.model = Mat4::trs({0, 1.5f, 0}, Quat{}, {0.5f, 0.5f, 0.5f});
  f.meshes = {ground, ball};
  // Projects the ground point below the ball to find the pixel to compare. Both frames use the
  // same pixel and differ only in the shadow flag.
  Vec3 s = worldToScreen(c, {0, 0, 0}, w(), h());
  int sx = static_cast<int>(s.x), sy = static_cast<int>(s.y);
  test::Rgb lit = pixel(draw(f), sx, sy);
  f.meshes[1].castsBlobShadow = true;
  test::Rgb shaded = pixel(draw(f), sx, sy);
  EXPECT_LT(shaded.g + 20, lit.g) << "the ground under the ball is darker with the shadow on";
}

TEST_F(FrameTest, ScreenLayerTextEmojiAndFadeDrawOnTop) {
  FrameDesc f;
  f.cameras.push_back(lookingAtOrigin());
  UiText t;
  t.text = "HELLO";
  t.rect = {0, 0, 320, 80};
  t.style.size = 48;
  t.style.bold = true;
  t.style.color = {1, 0, 0, 1};
  f.ui.push_back(uiText(t));
  UiEmoji e;
  e.emoji = "\xF0\x9F\x8D\x8E";
  e.rect = {110, 110, 100, 100};
  f.ui.push_back(uiEmoji(e));
  RgbaImage shot = draw(f);
  int red = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 320; ++x) red += pixel(shot, x, y).r > 200 && pixel(shot, x, y).b < 100;
  EXPECT_GT(red, 300) << "the text is drawn";
  // This point lies inside the emoji's rect, which spans 110 to 210 both ways.
  test::Rgb apple = pixel(shot, 160, 165);
  EXPECT_GT(apple.r, 120);
  EXPECT_LT(apple.b, 100) << "the emoji is drawn in colour";
  // The size reported is that of the picture itself and does not follow the 100 units of the rect
  // it was drawn into.
  EXPECT_EQ(renderer->emojiSize(e.emoji).x, 136);
  f.fade = {0, 0, 0, 1};
  // The fade is opaque black and is applied after the screen layer, so it must hide even the emoji
  // at this point.
  EXPECT_TRUE(near(pixel(draw(f), 160, 165), {0, 0, 0, 1}));
}

// A full-screen backdrop becomes the clear, a full-screen dim is mixed into what lies under
// it, and a big rounded panel is drawn in pieces: the picture is the one drawn layer by layer
// (the same frame with the backdrop and the dim half a pixel off the edge, the panel whole).
TEST_F(FrameTest, ShortcutsForBackdropDimAndBigPanelsLeaveThePictureAsDrawnLayerByLayer) {
  // Builds the same scene twice and changes only what decides whether the shortcuts apply, so any
  // difference between the two pictures comes from them.
  auto frame = [&](bool shortcuts) {
    FrameDesc f;
    f.cameras.push_back(lookingAtOrigin());
    f.meshes.push_back(redBox());
    // Half a pixel is enough to stop the rect from covering the whole frame, and it disturbs only
    // the first column.
    float off = shortcuts ? 0 : 0.5f;
    UiImage backdrop;
    backdrop.rect = {off, 0, static_cast<float>(w()), static_cast<float>(h())};
    backdrop.color = Color::rgb(0xffe3b3);
    f.ui.push_back(uiImage(backdrop));
    UiImage panel;
    panel.rect = {30.5f, 40.25f, 250, 150};  // big enough to be split, off the pixel grid
    // Being translucent, the panel would show seams or overlaps between its pieces as lighter or
    // darker lines.
    panel.color = Color::rgb(0x6bc7ff, 0.6f);
    panel.cornerRadius = 40;
    panel.filled = !shortcuts;  // a fill mask keeps it whole
    f.ui.push_back(uiImage(panel));
    UiText t;
    t.text = "HI";
    t.rect = {40, 150, 80, 40};
    t.style.size = 32;
    t.style.color = {1, 0, 0, 1};
    f.ui.push_back(uiText(t));
    // Copies the backdrop to take over its rect, offset included, so both lose or keep their
    // shortcut together.
    UiImage dim = backdrop;
    dim.color = Color::rgb(0x1d2b45, 0.3f);
    f.ui.push_back(uiImage(dim));
    UiImage card;
    card.rect = {200, 150, 80, 60};
    card.color = Color::rgb(0xfff7e6);
    card.cornerRadius = 12;
    // Added after the dim, so it must keep its own colour. Mixing the dim into the layers below
    // must not reach layers above it.
    f.ui.push_back(uiImage(card));
    return draw(f);
  };
  RgbaImage fast = frame(true), slow = frame(false);
  int worst = 0;
  for (int y = 0; y < h(); ++y)
    for (int x = 1; x < w(); ++x) {  // the first column: the half-pixel nudge
      test::Rgb a = pixel(fast, x, y), b = pixel(slow, x, y);
      // Keeps the largest difference found in any single channel, so one wrong pixel is enough to
      // fail and cannot be averaged away.
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
  // Blending in a different order may round differently, so two steps out of 255 are allowed.
  EXPECT_LE(worst, 2);
  EXPECT_FALSE(near(pixel(fast, w() / 2, h() / 2), {1, 0, 0, 1}, 40)) << "the box is under the backdrop";
  EXPECT_TRUE(near(pixel(fast, 240, 180), Color::rgb(0xfff7e6), 1)) << "the card over the dim";
}

TEST_F(FrameTest, ScreenshotWritesAPngThatReadsBack) {
  FrameDesc f;
  f.cameras.push_back(lookingAtOrigin());
  f.meshes.push_back(redBox());
  // Draws without reading the picture back, since saveScreenshot fetches the pixels itself. It
  // therefore has to follow the frame it is meant to save.
  renderer->frame(f, w(), h());
  auto path = std::filesystem::temp_directory_path() / ("kt_render_shot_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(saveScreenshot(w(), h(), path.string(), error)) << error;
  SDL_Surface* s = IMG_Load(path.string().c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, w());
  EXPECT_EQ(s->h, h());
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
  EXPECT_FALSE(saveScreenshot(w(), h(), "/nonexistent/dir/shot.png", error));
  // The message has to name the path, so that a failed save can be traced to its target.
  EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos);
}

TEST_F(FrameTest, TexturesLoadAndBadOnesAreRefused) {
  std::string error;
  EXPECT_EQ(renderer->loadTexture("/nonexistent.png", error), 0u);
  EXPECT_NE(error.find("/nonexistent.png"), std::string::npos);
  std::vector<std::uint8_t> px(4 * 4 * 4, 255);
  // Every byte starts at 255; clearing the second and third of each group of four leaves opaque
  // red.
  for (std::size_t i = 0; i < px.size(); i += 4) px[i + 1] = px[i + 2] = 0;  // red
  TextureId id = renderer->createTexture(4, 4, px.data(), error);
  ASSERT_NE(id, 0u) << error;
  // An id of 0 stands for no texture, and a refused size must return it even though the pixel data
  // is valid.
  EXPECT_EQ(renderer->createTexture(-1, 4, px.data(), error), 0u);
  FrameDesc f;
  f.cameras.push_back(lookingAtOrigin());
  SpriteItem s;
  s.texture = id;
  s.size = {2, 2};
  f.sprites.push_back(s);
  test::Rgb c = pixel(draw(f), w() / 2, h() / 2);
  EXPECT_GT(c.r, 200);
  EXPECT_LT(c.g, 40);
  renderer->releaseTexture(id);
  // The sprite still carries the released id. It must be drawn in its plain white tint, neither
  // vanishing nor showing the old red.
  EXPECT_TRUE(near(pixel(draw(f), w() / 2, h() / 2), {1, 1, 1, 1})) << "a released texture draws plain";
}

TEST_F(FrameTest, NonsenseInputDrawsWithoutCrashing) {
  FrameDesc f;
  CameraDesc c = lookingAtOrigin();
  // This camera has a negative field of view, clip planes in the wrong order and an empty
  // viewport. The healthy camera added after it must still draw its sky.
  c.fieldOfView = -5;
  c.nearClip = 0;
  c.farClip = -1;
  c.viewport = {0, 0, 0, 0};
  f.cameras.push_back(c);
  f.cameras.push_back(lookingAtOrigin());
  MeshItem m = redBox();
  // A single value that is not a number spoils the whole transform, so the box must not appear:
  // the centre is expected to show sky.
  m.model.m[3] = std::nanf("");
  f.meshes.push_back(m);
  UiImage i;
  i.rect = {10, 10, -5, std::nanf("")};
  f.ui.push_back(uiImage(i));
  UiText t;
  // These two bytes can never occur in valid UTF-8, so the text cannot be decoded as it stands.
  t.text = "\xff\xfe";
  f.ui.push_back(uiText(t));
  UiEmoji e;
  e.emoji = "not an emoji";
  e.rect = {0, 0, 50, 50};
  f.ui.push_back(uiEmoji(e));
  RgbaImage shot = draw(f);
  EXPECT_TRUE(near(pixel(shot, w() / 2, h() / 2), kSky));
  // A frame without any area, as a minimised window may give. There are no pixels to check; the
  // call only has to return.
  renderer->frame(f, 0, 0);
}

}  // namespace
}  // namespace kt::gfx

// The world part of the draw list and the particle bridge, without a GL context.
#include "desktop_fixture.h"
#include "platform/core/components.h"
#include "platform/core/renderables.h"
#include "platform/core/ui.h"
#include "platform/desktop/scene_renderer.h"

namespace kt::desktop {
namespace {

// Each test sets up scene objects, calls build() and reads the resulting frame description, so
// what is checked is the data handed to the renderer and not pixels.
class WorldCollectorTest : public test::EngineTest {
 protected:
  // A fresh frame is filled on each call, so the counts belong to that call alone. Only the bridge
  // remembers anything from one build to the next.
  gfx::FrameDesc build(TextureLookup lookup = {}) {
    gfx::FrameDesc f;
    buildFrame(*engine, lookup, &bridge, f);
    return f;
  }
  // Holds the live emitters between builds. A bridge made inside build() would lose running
  // bursts, and the second build of the burst test would find no particles.
  ParticleBridge bridge;
};

TEST_F(WorldCollectorTest, CamerasCarryTheirSettingsAndPlacement) {
  auto& o = scene().create("Cam");
  o.transform().localPosition = {1, 2, -10};
  o.transform().localRotation = Quat::euler({10, 20, 0});
  auto& cam = o.add<Camera>();
  cam.depth = 3;
  // Fractions of the screen as x, y, width and height: this is the right half at full height.
  cam.viewport = {0.5f, 0, 0.5f, 1};
  cam.fieldOfView = 50;
  cam.background = Color::rgb(0x123456);
  auto& off = scene().create("Off").add<Camera>();
  // The object stays active and only its camera is off, which must be enough to keep it out of the
  // frame.
  off.setEnabled(false);
  auto f = build();
  ASSERT_EQ(f.cameras.size(), 1u);
  const gfx::CameraDesc& c = f.cameras[0];
  EXPECT_FLOAT_EQ(c.depth, 3);
  EXPECT_FLOAT_EQ(c.viewport.x, 0.5f);
  EXPECT_FLOAT_EQ(c.viewport.w, 0.5f);
  EXPECT_FLOAT_EQ(c.fieldOfView, 50);
  EXPECT_EQ(c.background, Color::rgb(0x123456));
  EXPECT_EQ(c.position, (Vec3{1, 2, -10}));
  // Compared with the world rotation taken from the transform, so the camera must not rebuild it
  // in some other way from the angles.
  EXPECT_EQ(c.rotation, o.transform().rotation());
}

TEST_F(WorldCollectorTest, MeshesUseTheWorldMatrixOfNestedObjects) {
  auto& parent = scene().create("Parent");
  parent.transform().localPosition = {5, 0, 0};
  parent.transform().localScale = {2, 2, 2};
  auto& child = scene().create("Box", &parent);
  child.transform().localPosition = {1, 0, 0};
  auto& m = child.add<MeshRenderer>();
  m.primitive = PrimitiveKind::Torus;
  m.color = {1, 0, 0, 1};
  m.castsBlobShadow = true;
  auto& hidden = scene().create("Hidden");
  hidden.add<MeshRenderer>();
  // This renderer is enabled, but its object is not active, so just the torus may reach the list.
  hidden.setActive(false);
  auto f = build();
  ASSERT_EQ(f.meshes.size(), 1u);
  EXPECT_EQ(f.meshes[0].primitive, gfx::Primitive::Torus);
  EXPECT_TRUE(f.meshes[0].castsBlobShadow);
  // Sending the origin through the matrix gives the place of the child in the world. If only the
  // local matrix were used, x would be 1 and not 7.
  Vec3 p = f.meshes[0].model.transformPoint({0, 0, 0});
  EXPECT_NEAR(p.x, 7, 1e-4f);  // 5 + 2 * 1
  EXPECT_NEAR(f.meshes[0].model.at(0, 0), 2, 1e-4f);
}

TEST_F(WorldCollectorTest, SpritesTextsAndTheStrongestFade) {
  auto& s = scene().create("Sprite");
  s.transform().localScale = {2, 3, 1};
  auto& sr = s.add<SpriteRenderer>();
  sr.sprite = {"Ball", "\xE2\x9A\xBD", "", {}};
  // The drawn size is this size times the object's scale: 1 * 2 = 2 wide and 0.5 * 3 = 1.5 high.
  sr.size = {1, 0.5f};
  sr.sortingOrder = 4;
  auto& t = scene().create("Sign");
  auto& t3 = t.add<Text3D>();
  t3.text = "Shop";
  t3.characterSize = 0.8f;
  // Two fades at once are not blended: the one with the higher alpha wins and brings its own
  // colour. Black against white shows which one was taken.
  scene().create("Fade1").add<ScreenFade>().color = {0, 0, 0, 0.3f};
  scene().create("Fade2").add<ScreenFade>().color = {1, 1, 1, 0.6f};
  TextureLookup lookup;
  // In the world an emoji sprite needs a texture, so it is looked up here. On a canvas it stays an
  // emoji item.
  lookup.emoji = [](const std::string&) { return gfx::TextureId{9}; };
  auto f = build(lookup);
  ASSERT_EQ(f.sprites.size(), 1u);
  EXPECT_EQ(f.sprites[0].texture, 9u);
  EXPECT_EQ(f.sprites[0].sortingOrder, 4);
  EXPECT_FLOAT_EQ(f.sprites[0].size.x, 2);
  EXPECT_FLOAT_EQ(f.sprites[0].size.y, 1.5f);
  ASSERT_EQ(f.texts3d.size(), 1u);
  EXPECT_EQ(f.texts3d[0].text, "Shop");
  EXPECT_FLOAT_EQ(f.texts3d[0].height, 0.8f);
  EXPECT_EQ(f.fade, (Color{1, 1, 1, 0.6f}));
}

TEST_F(WorldCollectorTest, ParticleBurstsFlyInTheWorldOrOverTheScreenAndStopWhenHidden) {
  auto& world = scene().create("Stars");
  world.transform().localPosition = {0, 1, 0};
  auto& stars = world.add<ParticleEffect>();
  auto& c = scene().create("Canvas");
  c.add<Canvas>();
  // Being below a canvas is what sends this effect to the screen list; the stars have no canvas
  // above them and go to the world list.
  auto& ui = scene().create("Confetti", &c);
  ui.add<RectTransform>();
  auto& confetti = ui.add<ParticleEffect>();
  confetti.preset = ParticlePresetKind::Confetti;
  // Bursts are requested before any frame exists. The effect counts as playing at once, and the
  // first build turns the request into particles.
  stars.burst(20);
  confetti.burst(30);
  EXPECT_TRUE(stars.isPlaying());
  auto f = build();
  EXPECT_EQ(f.worldParticles.size(), 20u);
  EXPECT_EQ(f.screenParticles.size(), 30u);
  EXPECT_EQ(bridge.emitterCount(), 2u);
  // Burst particles live on without new requests.
  f = build();
  EXPECT_EQ(f.worldParticles.size(), 20u);
  // Hiding the object must drop both its particles and its emitter, leaving only the confetti
  // emitter.
  world.setActive(false);
  f = build();
  EXPECT_TRUE(f.worldParticles.empty());
  EXPECT_EQ(bridge.emitterCount(), 1u);
}

// No frame is built here, so the playing state has to run out through tick() alone. Code that
// waits for an effect to end then also works without a renderer.
TEST_F(WorldCollectorTest, BurstStopsCountingAsPlayingAfterItsTimeHeadless) {
  auto& e = scene().create("Stars").add<ParticleEffect>();
  EXPECT_FALSE(e.isPlaying());
  e.burst(10);
  EXPECT_TRUE(e.isPlaying());
  // Ninety ticks of a sixtieth make 1.5 seconds, longer than the burst lasts.
  for (int i = 0; i < 90; ++i) engine->tick(1.f / 60);
  EXPECT_FALSE(e.isPlaying());
  e.play();
  EXPECT_TRUE(e.isPlaying());
}

}  // namespace
}  // namespace kt::desktop

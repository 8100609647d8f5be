// The desktop runner in an offscreen window: the layout follows the window's size, every
// finger reaches the engine as its own pointer, and an unchanged picture is not drawn again.
#include "platform/render/gl.h"
// SDL after epoxy.
#include <SDL.h>

#include "desktop_fixture.h"
#include "platform/core/hold_button.h"
#include "platform/core/ui.h"
#include "platform/desktop/desktop_runner.h"

namespace kt::desktop {
namespace {

// Adds a hidden, silent runner to the engine fixture. Where no window can be opened, SetUp() skips
// the test, and TearDown() still runs with an empty runner.
class RunnerWindowTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    RunnerOptions o;
    o.hidden = true;
    o.sound = false;
    o.vsync = false;
    std::string error;
    runner = DesktopRunner::open(*engine, o, error);
    if (!runner) GTEST_SKIP() << error;
  }
  void TearDown() override {
    // The runner was opened on the engine, so it goes before the base class destroys that engine.
    runner.reset();
    test::EngineTest::TearDown();
  }
  Vec2 windowPixels() {
    return {static_cast<float>(runner->window().pixelWidth()), static_cast<float>(runner->window().pixelHeight())};
  }
  std::unique_ptr<DesktopRunner> runner;
  bool left = false, gas = false;  // outlive the engine: a held button lets go as it goes
};

TEST_F(RunnerWindowTest, LayoutFollowsEverySizeChangeAndFullScreen) {
  EXPECT_EQ(engine->screenSize(), windowPixels());
  runner->window().setSize(800, 600);
  // The engine's screen size is compared only after the window's events have been pumped, since
  // that is when the runner passes the new size on.
  runner->pumpEvents();
  EXPECT_EQ(engine->screenSize(), (Vec2{800, 600}));
  runner->window().toggleFullscreen();
  runner->pumpEvents();
  EXPECT_TRUE(runner->window().fullscreen());
  // The full-screen size depends on the display, so it is compared with the window's real pixels
  // and not with a fixed number.
  EXPECT_EQ(engine->screenSize(), windowPixels());
  runner->window().toggleFullscreen();
  runner->pumpEvents();
  EXPECT_EQ(engine->screenSize(), windowPixels());
}

TEST_F(RunnerWindowTest, TwoFingersHoldTwoButtonsAtOnce) {
  auto& canvas = scene().create("Canvas");
  canvas.add<Canvas>();
  auto button = [&](Vec2 at, bool& flag) {
    auto& b = scene().create("Pedal", &canvas);
    auto& rt = b.add<RectTransform>();
    // Anchored to the top-left corner, so the position counts from there. On a 1280x720 screen the
    // pedals sit at (128, 576) and (1152, 576).
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = at;
    rt.sizeDelta = {200, 200};
    b.add<Image>();
    b.add<HoldButton>().onHold = [&flag](bool held) { flag = held; };
  };
  Vec2 size = engine->screenSize();
  button({size.x * 0.1f, size.y * 0.8f}, left);
  button({size.x * 0.9f, size.y * 0.8f}, gas);
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event f{};
    f.type = type;
    f.tfinger.fingerId = id;
    // SDL gives touch positions as fractions of the window, so 0.1 and 0.8 are the same fractions
    // used to place the left pedal. SDL_PushEvent() copies the event, so a local one is enough.
    f.tfinger.x = x;
    f.tfinger.y = y;
    SDL_PushEvent(&f);
  };
  // Handles events left from opening the window before the fingers are queued.
  runner->pumpEvents();
  finger(SDL_FINGERDOWN, 41, 0.1f, 0.8f);
  finger(SDL_FINGERDOWN, 42, 0.9f, 0.8f);
  runner->pumpEvents();
  runner->frame(1.f / 60);
  EXPECT_TRUE(left);
  EXPECT_TRUE(gas);
  EXPECT_EQ(engine->input().pointers().size(), 2u);
  // Only finger 41 lifts; the other pedal must stay held, which shows that pointers are kept apart
  // by id.
  finger(SDL_FINGERUP, 41, 0.1f, 0.8f);
  runner->pumpEvents();
  runner->frame(1.f / 60);
  EXPECT_FALSE(left);
  EXPECT_TRUE(gas);
}

TEST_F(RunnerWindowTest, AnUnchangedPictureIsNotDrawnAgainUntilSomethingChanges) {
  auto& canvas = scene().create("Canvas");
  canvas.add<Canvas>();
  auto& box = scene().create("Box", &canvas);
  auto& rt = box.add<RectTransform>();
  box.add<Image>().color = Color::rgb(0xff0000);
  runner->sceneRenderer().setSkipUnchanged(true);
  runner->frame(1.f / 60);
  EXPECT_TRUE(runner->sceneRenderer().drewLastFrame());
  // Taken after the first drawn frame, so an equal count later means that the skipped frame did
  // not swap.
  long long shown = runner->framesShown();
  runner->frame(1.f / 60);
  EXPECT_FALSE(runner->sceneRenderer().drewLastFrame());
  EXPECT_EQ(runner->framesShown(), shown) << "nothing new: no swap";
  // Moving the box is enough to draw again, and the frame after it, with nothing moved, is
  // skipped.
  rt.anchoredPosition = {10, 0};
  runner->frame(1.f / 60);
  EXPECT_TRUE(runner->sceneRenderer().drewLastFrame());
  runner->frame(1.f / 60);
  EXPECT_FALSE(runner->sceneRenderer().drewLastFrame());
  runner->window().setSize(640, 360);
  runner->pumpEvents();
  runner->frame(1.f / 60);
  EXPECT_TRUE(runner->sceneRenderer().drewLastFrame()) << "a new size draws again";
  // Nothing in the scene or the window has changed since the last frame, so the draw that follows
  // comes from this call alone.
  runner->sceneRenderer().invalidate();
  runner->frame(1.f / 60);
  EXPECT_TRUE(runner->sceneRenderer().drewLastFrame());
}

}  // namespace
}  // namespace kt::desktop

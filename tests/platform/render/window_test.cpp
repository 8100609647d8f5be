/*
 * Opens small hidden windows and checks the context, the translation of input, the fitting of
 * sizes and the errors when opening fails. The input test pushes raw events into SDL's queue and
 * reads them back through pollEvents. Tests of the context and of input skip when no window opens,
 * while the display tests change the environment through ScopedEnv, because SDL takes its choice
 * of video driver from there.
 */
#include "platform/render/gl.h"
// SDL after epoxy.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/window.h"

namespace kt::gfx {
namespace {

// Returns null with the reason in error, so each test decides whether that means a skip or the
// expected result.
std::unique_ptr<Window> openSmall(std::string& error) {
  WindowOptions o;
  o.width = 200;
  o.height = 100;
  o.hidden = true;
  o.vsync = false;
  return Window::open(o, error);
}

TEST(Window, OffscreenGivesACoreContextOfAtLeast33) {
  std::string error;
  auto w = openSmall(error);
  if (!w) GTEST_SKIP() << error;
  EXPECT_EQ(w->pixelWidth(), 200);
  EXPECT_EQ(w->pixelHeight(), 100);
  EXPECT_GE(epoxy_gl_version(), 33);
  // If the query fails the mask stays 0 and the check below fails.
  GLint mask = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
  EXPECT_TRUE(mask & GL_CONTEXT_CORE_PROFILE_BIT);
}

TEST(Window, EveryFingerGetsASmallPointerIdAndTouchIsSeenOnce) {
  std::string error;
  auto w = openSmall(error);
  if (!w) GTEST_SKIP() << error;
  // Clears whatever opening the window queued, so the indexes below start at the first event
  // pushed here.
  w->pollEvents();
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event f{};
    f.type = type;
    f.tfinger.touchId = 1;
    f.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window: (0.5, 0.25) in 200 by 100 must come
    // out as (100, 25).
    f.tfinger.x = x;
    f.tfinger.y = y;
    SDL_PushEvent(&f);
  };
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;  // what SDL makes up from the touch
  // This id marks a mouse event made from a touch. Passing it on would report finger 7's press
  // twice.
  m.button.which = SDL_TOUCH_MOUSEID;
  m.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&m);
  finger(SDL_FINGERDOWN, 8, 0.1f, 0.9f);
  finger(SDL_FINGERDOWN, 8, 0.1f, 0.9f);  // already down: dropped
  finger(SDL_FINGERMOTION, 8, 0.2f, 0.9f);
  finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  finger(SDL_FINGERUP, 99, 0, 0);          // never went down: dropped
  // Finger 7 has given back id 1 while finger 8 still holds 2, so this one gets 1.
  finger(SDL_FINGERDOWN, 9, 1.f, 1.f);     // takes the lowest free id again
  SDL_Event real{};
  real.type = SDL_MOUSEBUTTONDOWN;
  // A real mouse is pointer 0, which is why finger ids start at 1.
  real.button.which = 0;
  real.button.button = SDL_BUTTON_LEFT;
  real.button.x = 20;
  real.button.y = 30;
  SDL_PushEvent(&real);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  struct Want { EventType type; int pointer; float x, y; bool touch; };
  const Want want[] = {
      {EventType::PointerDown, 1, 100, 25, true}, {EventType::PointerDown, 2, 20, 90, true},
      {EventType::PointerMove, 2, 40, 90, true},  {EventType::PointerUp, 1, 100, 25, true},
      {EventType::PointerDown, 1, 200, 100, true}, {EventType::PointerDown, 0, 20, 30, false}};
  EventList ev = w->pollEvents();
  // Eleven events went in and three are dropped, leaving eight. This must stop the test on a
  // mismatch, because the code below indexes the list directly.
  ASSERT_EQ(ev.size(), std::size(want) + 2);
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ev[i].type, want[i].type);
    EXPECT_EQ(ev[i].pointer, want[i].pointer);
    EXPECT_FLOAT_EQ(ev[i].x, want[i].x);
    EXPECT_FLOAT_EQ(ev[i].y, want[i].y);
    EXPECT_EQ(ev[i].touch, want[i].touch);
  }
  EXPECT_EQ(ev[6].type, EventType::KeyDown);
  EXPECT_EQ(ev[6].key, "F11");
  EXPECT_EQ(ev[7].type, EventType::Quit);
}

TEST(Window, OpensSmallerOnASmallDisplayKeepingItsShape) {
  struct Case { int usableW, usableH, w, h; } cases[] = {
      {1920, 1050, 1280, 720},  // fits
      {1280, 1024, 1280, 720},  // as wide as the screen: side borders are thin
      {1366, 728, 1180, 664},   // a small laptop with a panel: the title bar still fits
      {1024, 600, 952, 536},
      {0, 0, 1280, 720},        // unknown display: as asked
  };
  for (const Case& c : cases) {
    // In the shrunken rows the height is the usable height less 64 and the width follows the
    // shape: 728 - 64 = 664, and 664 * 1280 / 720 = 1180.4, cut to 1180.
    auto [w, h] = fitWindowSize(1280, 720, c.usableW, c.usableH);
    EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
  }
}

TEST(Window, UnusableSizeIsRefused) {
  WindowOptions o;
  o.width = 0;
  std::string error;
  // There is no skip here, so the size must be refused before a missing display can give its own
  // error.
  EXPECT_EQ(Window::open(o, error), nullptr);
  EXPECT_NE(error.find("not usable"), std::string::npos);
}

// Sets environment variables for one scope (null: unset).
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> vars) {
    for (auto [name, value] : vars) {
      const char* old = std::getenv(name);
      // The old text is copied before setenv, which may invalidate the pointer from getenv. An
      // unset variable is kept as nullopt, so it can be unset again rather than left empty.
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      if (value) setenv(name, value, 1);
      else unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Window, MissingDisplayIsAClearError) {
  // A driver that cannot exist stands in for a machine with no display; with no driver asked
  // for and no display, SDL would pick its offscreen driver by itself, which is refused too.
  for (const char* driver : {"no-such-driver", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(driver ? driver : "no driver asked for");
    std::string error;
    std::unique_ptr<Window> w;
    {
      // The variables matter only while the window opens; they are restored before the checks run.
      ScopedEnv env{{"SDL_VIDEODRIVER", driver}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}};
      w = openSmall(error);
    }
    EXPECT_EQ(w, nullptr) << "opened on " << (w ? w->videoDriver() : "");
    EXPECT_NE(error.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << error;
  }
}

TEST(Window, OffscreenIsTakenWhenAskedForInAList) {
  ScopedEnv env{{"SDL_VIDEODRIVER", "no-such-driver,offscreen"}};
  std::string error;
  auto w = openSmall(error);
  // An OpenGL error means the driver list was accepted but no context could be made, so the test
  // skips. Other errors fail it.
  if (!w && error.find("OpenGL") != std::string::npos) GTEST_SKIP() << error;
  ASSERT_NE(w, nullptr) << error;
  EXPECT_EQ(w->videoDriver(), "offscreen");
}

}  // namespace
}  // namespace kt::gfx

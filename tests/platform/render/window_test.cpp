#include "platform/render/gl.h"
// SDL after epoxy.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/window.h"

namespace kt::gfx {
namespace {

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
  GLint mask = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
  EXPECT_TRUE(mask & GL_CONTEXT_CORE_PROFILE_BIT);
}

TEST(Window, TouchIsSeenOnceAndOnlyTheFirstFingerCounts) {
  std::string error;
  auto w = openSmall(error);
  if (!w) GTEST_SKIP() << error;
  w->pollEvents();
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  push(f);
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;  // what SDL makes up from the touch
  m.button.which = SDL_TOUCH_MOUSEID;
  m.button.button = SDL_BUTTON_LEFT;
  push(m);
  SDL_Event second = f;
  second.tfinger.fingerId = 8;
  push(second);
  SDL_Event up = f;
  up.type = SDL_FINGERUP;
  push(up);
  SDL_Event real{};
  real.type = SDL_MOUSEBUTTONDOWN;
  real.button.which = 0;
  real.button.button = SDL_BUTTON_LEFT;
  real.button.x = 20;
  real.button.y = 30;
  push(real);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  push(key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);

  EventList ev = w->pollEvents();
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[0].type, EventType::PointerDown);
  EXPECT_TRUE(ev[0].touch);
  EXPECT_FLOAT_EQ(ev[0].x, 100);
  EXPECT_FLOAT_EQ(ev[0].y, 25);
  EXPECT_EQ(ev[1].type, EventType::PointerUp);
  EXPECT_TRUE(ev[1].touch);
  EXPECT_EQ(ev[2].type, EventType::PointerDown);
  EXPECT_FALSE(ev[2].touch);
  EXPECT_FLOAT_EQ(ev[2].x, 20);
  EXPECT_EQ(ev[3].type, EventType::KeyDown);
  EXPECT_EQ(ev[3].key, "F11");
  EXPECT_EQ(ev[4].type, EventType::Quit);
}

TEST(Window, UnusableSizeIsRefused) {
  WindowOptions o;
  o.width = 0;
  std::string error;
  EXPECT_EQ(Window::open(o, error), nullptr);
  EXPECT_NE(error.find("not usable"), std::string::npos);
}

TEST(Window, MissingDisplayIsAClearError) {
  // A driver that cannot exist stands in for a machine with no display.
  const char* old = std::getenv("SDL_VIDEODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::string error;
  auto w = openSmall(error);
  if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1); else unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(w, nullptr);
  EXPECT_NE(error.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << error;
}

}  // namespace
}  // namespace kt::gfx

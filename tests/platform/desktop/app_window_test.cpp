// The game executable in a window: a scripted screenshot through SDL's offscreen driver, and
// the message and exit code when no display can be opened at all.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "desktop_fixture.h"
#include "platform/render/window.h"

namespace kt::desktop {
namespace {

class AppWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::freshDir(); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Runs the game with an environment prefix; returns its exit code, output in `out`.
  int run(const std::string& env, const std::string& args) {
    std::string log = (dir / "out.txt").string();
    std::string cmd = env + " '" KT_GAME_EXE "' --data-dir '" + (dir / "data").string() + "' " + args + " > '" + log +
                      "' 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream f(log);
    out.assign(std::istreambuf_iterator<char>(f), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path dir;
  std::string out;
};

// Width and height from a PNG's header.
bool pngSize(const std::filesystem::path& file, int& w, int& h) {
  std::ifstream f(file, std::ios::binary);
  unsigned char b[24] = {};
  if (!f.read(reinterpret_cast<char*>(b), 24)) return false;
  if (b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
  w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return true;
}

TEST_F(AppWindowTest, ScriptTakesAScreenshotOfTheWindowWithoutADisplay) {
  std::filesystem::path png = dir / "shot.png";
  std::ofstream(dir / "s.txt") << "frames 3\nscreenshot " << png.string() << "\n";
  int rc = run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", "--script '" + (dir / "s.txt").string() + "'");
  if (rc != 0 && out.find("cannot open the game window") != std::string::npos) GTEST_SKIP() << out;
  ASSERT_EQ(rc, 0) << out;
  int w = 0, h = 0;
  ASSERT_TRUE(pngSize(png, w, h)) << out;
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
}

// On an X display with no window manager a full-screen request is never carried out: the
// window keeps the size it opened at (a little under the display's), while SDL reports the
// display's. The picture follows the window's real size, so nothing is cut off at its edges.
TEST_F(AppWindowTest, FullScreenWithoutAWindowManagerDrawsAtTheWindowsRealSize) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  std::filesystem::path png = dir / "shot.png";
  std::ofstream(dir / "s.txt") << "frames 10\nscreenshot " << png.string() << "\n";
  int rc = run("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s '-screen 0 1280x720x24'",
               "--fullscreen --scene MainMenu --script '" + (dir / "s.txt").string() + "'");
  ASSERT_EQ(rc, 0) << out;
  int w = 0, h = 0;
  ASSERT_TRUE(pngSize(png, w, h)) << out;
  auto [ww, wh] = gfx::fitWindowSize(1280, 720, 1280, 720);  // the window as it opened
  ASSERT_LT(ww, 1280);
  EXPECT_EQ(w, ww);
  EXPECT_EQ(h, wh);
}

TEST_F(AppWindowTest, NoDisplayAndNoHeadlessExplainsHowToRunAndExitsWithTwo) {
  // With no driver named, SDL would fall back to drawing offscreen by itself and the game
  // would run unseen for ever: `timeout` turns that into a failure (124) instead of a hang.
  for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20",
                          "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20"}) {
    SCOPED_TRACE(env);
    int rc = run(env, "");
    EXPECT_EQ(rc, 2) << out;
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
    EXPECT_NE(out.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace kt::desktop

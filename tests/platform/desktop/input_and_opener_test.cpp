// Key names and the external-address opener.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "desktop_fixture.h"
#include "platform/desktop/key_names.h"
#include "platform/desktop/url_opener.h"

namespace kt::desktop {
namespace {

TEST(KeyNames, WindowNamesBecomeTheEngineNames) {
  struct Case { const char* window; const char* engine; } cases[] = {
      {"Left", "left"}, {"Right", "right"}, {"Up", "up"}, {"Down", "down"}, {"A", "a"}, {"Z", "z"},
      {"Space", "space"}, {"Escape", "escape"}, {"Return", "return"}, {"Keypad Enter", "return"}, {"F11", "f11"}};
  // Letters become lower case, and the keypad's Enter shares a name with Return, so game code has
  // one name to check.
  for (const Case& c : cases) EXPECT_EQ(engineKeyName(c.window), c.engine) << c.window;
}

TEST(UrlOpener, PassesTheAddressAsOneArgumentWithNoShell) {
  auto dir = test::freshDir();
  // A shell would split this at the space and run what follows the semicolon.
  std::filesystem::path target = dir / "a b;touch hacked";
  std::string error;
  // The call returns once the program is started, so the file may not exist yet; the loop below
  // polls for up to 200 * 10 ms = 2 s.
  ASSERT_TRUE(openWithProgram("touch", target.string(), error)) << error;
  // The opener is not waited for.
  for (int i = 0; i < 200 && !std::filesystem::exists(target); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(dir / "hacked"));
  EXPECT_FALSE(std::filesystem::exists("hacked"));
  std::filesystem::remove_all(dir);
}

TEST(UrlOpener, RefusesBadAddressesAndReportsAMissingProgram) {
  std::string error;
  EXPECT_FALSE(openWithProgram("true", "", error));
  // "true" would succeed if it were started, so these failures come from the address check. A
  // leading dash could be read by the program as an option.
  EXPECT_FALSE(openWithProgram("true", "--help", error));
  EXPECT_NE(error.find("dash"), std::string::npos);
  EXPECT_FALSE(openWithProgram("true", "https://example.org/\n", error));
  // Cleared so that the next message can't be left over from the refused addresses.
  error.clear();
  EXPECT_FALSE(openWithProgram("kt-no-such-opener", "https://example.org/", error));
  EXPECT_NE(error.find("kt-no-such-opener"), std::string::npos);
}

}  // namespace
}  // namespace kt::desktop

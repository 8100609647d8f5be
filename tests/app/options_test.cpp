#include <gtest/gtest.h>

#include "app/options.h"

namespace kt {
namespace {

TEST(AppOptions, ParsesEveryFlag) {
  std::string err;
  auto o = parseAppOptions({"--headless", "--data-dir", "/tmp/d", "--seed", "42", "--scene", "MainMenu", "--script",
                            "j.txt", "--seconds", "2.5", "--fullscreen"},
                           err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->fullscreen);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->scene, "MainMenu");
  EXPECT_EQ(o->script, "j.txt");
  EXPECT_DOUBLE_EQ(o->seconds, 2.5);
}

TEST(AppOptions, NoAdsIsOffUnlessAsked) {
  std::string err;
  EXPECT_FALSE(parseAppOptions({}, err)->noAds);
  EXPECT_TRUE(parseAppOptions({"--no-ads"}, err)->noAds);
}

TEST(AppOptions, RejectsBadArgumentsWithAReason) {
  struct Case { std::vector<std::string> args; const char* reason; };
  for (const Case& c : {Case{{"--seed"}, "needs a value"}, Case{{"--seed", "-3"}, "positive"},
                        Case{{"--seed", "12x"}, "positive"}, Case{{"--seed", "0"}, "positive"},
                        Case{{"--seconds", "soon"}, "seconds"}, Case{{"--what"}, "unknown option"},
                        Case{{"--data-dir", ""}, "needs a value"}}) {
    std::string err;
    EXPECT_FALSE(parseAppOptions(c.args, err));
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace kt

// Every registered scene left alone: it comes to rest a little after 20 s without a sign of
// anyone (the draw list stays the same from frame to frame, so a window draws nothing), and a
// touch sets its idle life going again at once. Scenes whose own timed content goes on are
// named with what keeps them going.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>

#include "app/game_scenes.h"
#include "platform/core/engine.h"
#include "platform/desktop/scene_renderer.h"
#include "shell/app_services.h"
#include "tests/app/registered_scenes.h"
#include "tests/platform/core/test_engine.h"

namespace kt {
namespace {

constexpr float kStep = 1.f / 30;
constexpr double kLeftAlone = 40;  // past the last instruction, the quiet time and the slowing down

// The game itself moves on here, not its idle life.
const std::map<std::string, std::string> kOwnTimedContent = {
    {"CountingGamePlay", "new balloons rise every few seconds"},
    {"CountingGamePlay1", "the number balls wander to be caught"},
    {"CountingGamePlay2", "new balloons rise every few seconds"},
    {"CountingGamePlay3", "the letter balls wander to be caught"},
    {"TestTrack", "the computer karts race on"},
    {"KartDrive", "the computer karts race whether or not the child drives"},
    {"TestPitch", "the bicycle rides round the pitch"},
};

struct RestingScreen : ::testing::TestWithParam<std::string> {
  std::filesystem::path dir = test::freshDir();
  std::unique_ptr<Engine> e = test::makeEngine(dir);
  desktop::ParticleBridge particles;
  void SetUp() override {
    registerGameScenes(*e);
    createAppServices(*e);  // with the house ads the game shows
    ASSERT_TRUE(e->loadSceneNow(GetParam()));
  }
  void TearDown() override {
    e.reset();
    std::filesystem::remove_all(dir);
  }
  gfx::FrameDesc picture() {
    gfx::FrameDesc f;
    desktop::buildFrame(*e, {}, &particles, f);
    return f;
  }
  // Whether the picture changes at all within `seconds`, frame by frame.
  bool changesWithin(double seconds, float step) {
    gfx::FrameDesc first = picture();
    for (int i = 0; i < static_cast<int>(seconds / step); ++i) {
      e->tick(step);
      if (!(picture() == first)) return true;
    }
    return false;
  }
};

TEST_P(RestingScreen, ComesToRestLeftAloneAndWakesAtATouch) {
  if (kOwnTimedContent.count(GetParam())) GTEST_SKIP() << kOwnTimedContent.at(GetParam());
  test::runSeconds(*e, kLeftAlone, kStep);
  EXPECT_TRUE(e->restClock().resting());
  // At the frame rate of a screen left alone, then at the rate of one at rest.
  EXPECT_FALSE(changesWithin(2, kStep)) << GetParam() << " still changes after " << kLeftAlone << " s alone";
  EXPECT_FALSE(changesWithin(5, 0.1f)) << GetParam() << " changes at rest";
  e->input().pointerDown({5, 5});
  e->tick(kStep);
  e->input().pointerUp({5, 5});
  e->tick(kStep);
  EXPECT_GT(e->restClock().pace(), 0.f);
}

std::string caseName(const ::testing::TestParamInfo<std::string>& param) {
  std::string n;
  for (char c : param.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, RestingScreen, ::testing::ValuesIn(test::registeredSceneNames()), caseName);

}  // namespace
}  // namespace kt

/*
 * Checks two shell behaviours in small scenes built on the spot, then measures the buttons of
 * three real shell screens through ShellGame. The scene builders capture test locals by reference
 * and run at load time, so pointers such as fsc are set only once loadSceneNow has returned. Time
 * moves only through ticks, so waits are exact.
 */
#include <gtest/gtest.h>

#include "shell/final_sound_controller.h"
#include "shell/logo.h"
#include "tests/shell/shell_fixture.h"

namespace kt {
namespace {

TEST(FinalSoundController, PlaysItsFourSoundsAndFailureStopsTheCompletionTune) {
  auto e = test::makeEngine();
  FinalSoundController* fsc = nullptr;
  AudioSource* bg = nullptr;
  e->registerScene("Game", [&](Scene& s) {
    auto& o = s.create("Sounds");
    o.add<AudioSource>();
    fsc = &o.add<FinalSoundController>();
    // Order matters: entries 0 to 3 are expected to serve click, checkpoint, completion and
    // failure.
    fsc->sounds = {{"click"}, {"checkpoint"}, {"complete"}, {"fail"}};
    bg = &s.create("Music").add<AudioSource>();
    bg->clip = {"music_game"};
    bg->loop = true;
    fsc->bgsound = bg;
  });
  e->loadSceneNow("Game");
  e->tick(test::kFrame);
  EXPECT_EQ(FinalSoundController::instance(), fsc);
  fsc->ButtonClickSound();
  fsc->CheckPointSound();
  fsc->GameCmpSound();
  EXPECT_TRUE(bg->isPlaying());
  // The completion tune takes over the music source, which is why failure can silence it by
  // stopping that source.
  EXPECT_EQ(bg->clip.name, "complete");
  fsc->GameFailSound();
  EXPECT_FALSE(bg->isPlaying());
  std::vector<std::string> clips;
  for (auto& p : e->audioRecord().played()) clips.push_back(p.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"click", "checkpoint", "complete", "fail"}));
}

TEST(Logo, ForwardsAfterItsTimeOrStaysWithNoName) {
  auto e = test::makeEngine();
  std::string next;
  e->registerScene("Logo", [&](Scene& s) {
    auto& l = s.create("Logo").add<Logo>();
    l.sleepTime = 1;
    l.nextSceneName = next;
  });
  e->registerScene("Next", [](Scene&) {});
  for (const char* name : {"", "Next"}) {
    // The builder reads next at load time, so it must be set before loadSceneNow.
    next = name;
    e->loadSceneNow("Logo");
    test::runSeconds(*e, 0.9);
    EXPECT_EQ(e->scene().name(), "Logo");
    // 0.9 + 0.2 = 1.1 seconds, just past the sleepTime of 1.
    test::runSeconds(*e, 0.2);
    EXPECT_EQ(e->scene().name(), next.empty() ? "Logo" : "Next");
  }
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// Small fingers: no button of the shell's screens is smaller than 64 pixels at 720p, at any
// supported screen shape.
TEST(ShellScreens, EveryButtonIsABigTarget) {
  test::ShellGame g;
  for (const char* scene : {"Splash", "MainMenu", "RoomScene"}) {
    g.e->loadSceneNow(scene);
    // Widths for 4:3, 16:9 and 20:9 at a height of 720.
    for (Vec2 screen : {Vec2{960, 720}, Vec2{1280, 720}, Vec2{1600, 720}}) {
      g.e->setScreenSize(screen);
      for (auto* b : g.e->scene().behaviours()) {
        auto* button = dynamic_cast<Button*>(b);
        if (!button) continue;
        Rect r = button->get<RectTransform>()->screenRect();
        EXPECT_GE(r.h, 64.f) << scene << " " << button->gameObject().path();
        EXPECT_GE(r.w, 64.f) << scene << " " << button->gameObject().path();
        EXPECT_GE(r.x, 0.f) << scene << " " << button->gameObject().path() << " off the left edge";
        EXPECT_LE(r.x + r.w, screen.x) << scene << " " << button->gameObject().path() << " off the right edge";
      }
    }
  }
}

}  // namespace
}  // namespace kt

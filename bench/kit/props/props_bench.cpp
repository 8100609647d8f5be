// The test pitch: one frame of logic and physics while balls are shot at the keeper, and a drawn
// frame at 1280×720 (meant for two Mesa threads: LP_NUM_THREADS=2 xvfb-run -a props_bench).
// `props_bench --shots DIR` writes the pitch at 4:3, 16:9 and 20:9 and one picture of each
// figure motion (kick, keeper's reach and side step, rider, driver, runner).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "bench/game_bench.h"
#include "kit/props/test_pitch.h"
#include "platform/core/components.h"
#include "platform/core/game_object.h"
#include "shell/scene_names.h"

namespace kt {
namespace {

using bench::closeUp;
using bench::kFrame;

props::TestPitch& openPitch(Engine& e) {
  e.loadSceneNow(scenes::kTestPitch);
  e.tick(kFrame);
  return *e.scene().find("TestPitch")->get<props::TestPitch>();
}

// A finger across the screen from the ball up towards the goal, `across` of the width sideways.
void swipe(Engine& e, float across, int frames = 12) {
  Vec2 size = e.screenSize();
  Vec2 from{size.x * 0.5f, size.y * 0.85f}, to{size.x * (0.5f + across), size.y * 0.35f};
  e.input().pointerDown(from);
  e.tick(kFrame);
  for (int i = 1; i <= frames; ++i) {
    e.input().pointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    e.tick(kFrame);
  }
  e.input().pointerUp(to);
}

void BM_TestPitchLogicAndPhysics(benchmark::State& state) {
  bench::logicFrames(state, [](Engine& e) {
    openPitch(e);
    // A shot every 4 s, to one side and then the other.
    return [&e](int f) {
      if (f % 240 == 0) swipe(e, ((f + 1) / 240) % 2 ? 0.2f : -0.1f);
    };
  });
}
BENCHMARK(BM_TestPitchLogicAndPhysics)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_TestPitchFrame1280x720(benchmark::State& state) {
  bench::drawnFrames(state, [](Engine& e) {
    openPitch(e);
    return bench::noStep();
  });
}
BENCHMARK(BM_TestPitchFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

int shots(const std::string& out) {
  int rc = bench::shotsAtEveryShape(out, "pitch_", [&](Engine* e, bench::Window& window, const auto& shot) {
    auto& pitch = openPitch(*e);
    window.run(1.0);
    shot("waiting");
    // A swipe drawn through the window's own input, frame by frame.
    Vec2 size = e->screenSize();
    Vec2 from{size.x * 0.5f, size.y * 0.85f}, to{size.x * 0.64f, size.y * 0.4f};
    e->input().pointerDown(from);
    window.frame();
    for (int i = 1; i <= 12; ++i) {
      e->input().pointerMove(from + (to - from) * (static_cast<float>(i) / 12.f));
      window.frame();
    }
    e->input().pointerUp(to);
    window.run(0.33);
    shot("kick");
    window.run(0.5);
    shot("reach");
    window.run(2.5);
    shot("after");
    pitch.ViewProps();
    window.run(1.0);
    shot("beside");
  });
  if (rc != 0) return rc;
  // One picture of each figure motion, close up, at 16:9.
  auto dir = bench::tempDir();
  auto e = bench::makeGame(dir);
  bench::Window window(*e);
  if (!window) return std::cerr << window.error << "\n", 2;
  auto motion = [&](const char* what, const char* path, Vec3 offset, float height = 0.6f) {
    closeUp(*e, path, offset, height);
    window.frame();
    window.shot(out + "/motion_" + what + ".png");
  };
  openPitch(*e);
  window.run(1.5);
  motion("pedal", "Bicycle", {2.2f, 0.9f, 0.4f});
  window.run(0.2);
  motion("pedal_later", "Bicycle", {2.2f, 0.9f, 0.4f});
  motion("driver", "Kart", {1.6f, 1.0f, 1.4f}, 0.4f);
  motion("run", "Runner", {2.4f, 0.9f, 0.6f});
  e->scene().find("Kicker")->get<Animator>()->setTrigger("Kick");
  window.run(0.36);
  motion("kick", "Kicker", {2.4f, 0.8f, 0.4f}, 0.5f);
  GameObject* keeper = e->scene().find("Keeper");
  keeper->get<Animator>()->setTrigger("StepLeft");
  window.run(0.15);
  motion("side_step", "Keeper", {0, 1.2f, 3.2f}, 0.7f);
  window.run(0.8);
  // The keeper reaches for a ball coming up at one side and looks at it.
  GameObject* ball = e->scene().find("TestPitch")->get<props::TestPitch>()->ball.get();
  ball->transform().setPosition(keeper->transform().position() + Vec3{0.85f, 1.55f, -0.45f});
  window.run(0.3);
  motion("reach", "Keeper", {0.4f, 1.3f, 3.2f}, 0.8f);
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }

// The tracing screen while a finger moves along a curve: one frame of logic, and a drawn
// frame at 1280×720 in a real window (meant for two Mesa threads: LP_NUM_THREADS=2
// xvfb-run -a lesson_bench). `lesson_bench --shots DIR` instead writes the lesson's
// screenshots (menu, introduction, tracing, level complete, picture choice) at 4:3, 16:9 and 20:9.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "bench/game_bench.h"
#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "letters/choose_game_play.h"
#include "letters/path.h"
#include "letters/shape.h"
#include "letters/trace_alphabet.h"
#include "letters/tracing_animation.h"
#include "platform/core/engine.h"
#include "platform/desktop/desktop_runner.h"
#include "platform/prefs/preference_store.h"
#include "shell/app_services.h"
#include "shell/keys.h"

namespace kt {
namespace {

using bench::kFrame;
using letters::GameManager1;
using letters::Path;

using bench::makeGame;
using bench::tempDir;

// Turns a share of a path's stroke, 0 at its start and 1 at its end, into a screen point for the
// pointer calls. The guide's point is added to the object's position without rotation or scale: an
// object at (1, 2) with a guide point of (0.5, -1) gives world (1.5, 1, 0).
Vec2 along(Engine& e, Path& p, float share) {
  Vec2 local = p.get<letters::StrokeGuide>()->at(share);
  Vec3 s = p.gameObject().transform().position();
  return e.mainCamera()->worldToScreen({s.x + local.x, s.y + local.y, 0}, e.screenSize());
}

// The capital B with its first curve held by a finger that never completes it.
Path& holdCurve(Engine& e) {
  // The level and alphabet type are set before the load, so they are in place when the scene
  // starts.
  GameManager1::levelNum = 1;
  e.prefs().setInt(keys::kAlphabetType, 0);
  e.loadSceneNow("TraceAlphabet");
  for (int i = 0; i < 30; ++i) e.tick(kFrame);
  auto* gm = e.scene().findBehaviour<GameManager1>();
  Path* curve = gm->shape->paths.back().get();
  // Marks every path done except the last, which leaves it as the one stroke still to trace.
  for (auto& p : gm->shape->paths) p->completed = p.get() != curve;
  curve->completeOffset = 2;  // keeps filling
  gm->shape->ShowPathNumbers(gm->shape->GetCurrentPathIndex());
  e.tick(kFrame);
  // The press comes at share 0 and gets a frame of its own, so the caller's first move finds the
  // finger already down. The returned reference belongs to the loaded scene and must not outlive
  // it.
  e.input().pointerDown(along(e, *curve, 0));
  e.tick(kFrame);
  return *curve;
}

void BM_TraceAlphabetFingerMovingLogic(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir);
  Path& curve = holdCurve(*e);
  int f = 0;
  for (auto _ : state) {
    // Runs from 0 to 119/120 and then jumps back to 0 with the finger still down; 1200 iterations
    // make ten sweeps.
    float share = static_cast<float>(f++ % 120) / 120;
    e->input().pointerMove(along(*e, curve, share));
    e->tick(kFrame);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TraceAlphabetFingerMovingLogic)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_TraceAlphabetFrame1280x720(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir);
  // Without a window the body is skipped, but the temporary folder is still removed.
  if (auto window = bench::benchWindow(*e, state)) {
    Path& curve = holdCurve(*e);
    int f = 0;
    bench::timeFrames(state, [&] {
      float share = static_cast<float>(f++ % 120) / 120;
      e->input().pointerMove(along(*e, curve, share));
      window->frame();
    });
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TraceAlphabetFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

// Returns 0 once every screen shape is written, or 2 as soon as a window fails to open, which also
// drops the remaining shapes.
int shots(const std::string& out) {
  for (const bench::ScreenShape& sh : bench::kShotShapes) {
    auto dir = tempDir();
    auto e = makeGame(dir, sh.size());
    bench::Window window(*e, sh.size());
    if (!window) return std::cerr << window.error << "\n", 2;
    auto run = [&](double s) { window.run(s); };
    auto shot = [&](const char* what) { window.shot(out + "/lesson_" + what + "_" + sh.name + ".png"); };
    // Presses at the start and moves in 30 equal steps, one drawn frame each: with upTo 0.6 a step
    // is 0.02. Without lift the finger stays down, so a picture can show the stroke in progress
    // and the caller must release it.
    auto trace = [&](Path& p, float upTo, bool lift) {
      e->input().pointerDown(along(*e, p, 0));
      run(kFrame);
      for (int i = 1; i <= 30; ++i) {
        e->input().pointerMove(along(*e, p, upTo * static_cast<float>(i) / 30));
        window.frame();
      }
      if (lift) e->input().pointerUp(along(*e, p, upTo)), run(0.05);
    };
    e->prefs().setInt(keys::kUnlockLevels, 2);
    e->loadSceneNow("AlphaMainMenu");
    run(1);
    shot("menu");
    e->prefs().setInt(keys::kItemNumber, 0);
    e->loadSceneNow("AlphaGamePlay");
    run(9);
    shot("intro");
    GameManager1::levelNum = 1;
    e->prefs().setInt(keys::kAlphabetType, 0);
    e->loadSceneNow("TraceAlphabet");
    run(0.6);
    shot("start");  // B untraced: the first stroke's number on top where both strokes begin
    auto* gm = e->scene().findBehaviour<GameManager1>();
    trace(*gm->shape->paths[0], 1, true);
    trace(*gm->shape->paths[1], 0.6f, false);
    shot("trace");
    // Ends the press that trace left open, at the point where it stopped, before the next scene
    // loads.
    e->input().pointerUp(along(*e, *gm->shape->paths[1], 0.6f));
    e->prefs().setInt(keys::kAlphabetType, 3);
    e->loadSceneNow("TraceAlphabet");
    run(0.6);
    // The load replaced the scene, so the manager is looked up again; the earlier pointer belonged
    // to the old one.
    gm = e->scene().findBehaviour<GameManager1>();
    for (auto& p : gm->shape->paths) trace(*p, 1, true);
    run(1.5);
    shot("complete");
    e->prefs().setInt(keys::kItemNumber, 3);
    e->loadSceneNow("ChooseGamePlay");
    run(2.5);
    shot("choose");
    // Reports a match directly instead of simulating a touch on a picture.
    letters::ChooseGameController::instance()->ItemMatched();
    run(1.3);
    shot("choose_right");
    std::filesystem::remove_all(dir);
  }
  return 0;
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }

// The jigsaw: one frame of logic and one drawn frame (1280×720, real window; meant for two Mesa
// threads: LP_NUM_THREADS=2 xvfb-run -a jigsaw_bench) while a piece of the 5×5 board is dragged,
// and the cut of every piece of the ten pictures in three difficulties (outlines and masks).
// `jigsaw_bench --shots DIR` instead writes the jigsaw's screens at 4:3, 16:9 and 20:9.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "bench/game_bench.h"
#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "numbers/jigsaw/jigsaw_assign_sprite.h"
#include "numbers/jigsaw/jigsaw_cut.h"
#include "numbers/jigsaw/jigsaw_game_controller.h"
#include "numbers/jigsaw/jigsaw_pictures.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/desktop/desktop_runner.h"
#include "platform/prefs/preference_store.h"
#include "shell/app_services.h"
#include "shell/keys.h"

namespace kt {
namespace {

using bench::kFrame;

using bench::makeGame;
using bench::tempDir;

// Drives the jigsaw with simulated pointer input to time its logic and its drawn frames, times the
// cutting of pieces on its own, and takes screenshots of the game. The picture is chosen through a
// static level string that is set before the game scene is loaded. The two dragging benchmarks
// share the same set-up and pointer path; they differ in whether a frame is a bare engine tick or
// a window frame. The screenshot run plays pieces into their places by matching child indices.
Vec2 screenOf(Engine& e, Vec3 p) { return e.mainCamera()->worldToScreen(p, e.screenSize()); }

// The hard board scattered, a finger down on a piece in the tray.
GameObject& holdHardPiece(Engine& e, const std::function<void()>& frame) {
  AssignSprite::levelNumber = "4";
  e.loadSceneNow("GamePlayHard");
  // The pieces are laid out first and scattered later, so the board needs time before one can be
  // picked up. At 60 frames a second, 200 frames are about 3.3 seconds.
  for (int i = 0; i < 200; ++i) frame();
  // Index 12 is the middle one of the 25 pieces, counted from zero.
  GameObject& piece = *JigsawGameController::instance()->target->child(12);
  // The pointer is still down when this function returns, so the caller either goes on dragging or
  // has to release it.
  e.input().pointerDown(screenOf(e, piece.transform().position()));
  frame();
  return piece;
}

// Circles over the tray, away from the piece's outline.
void circleStep(Engine& e, float& a) {
  // The angle belongs to the caller, so the path continues from call to call. It is an ellipse
  // with x from 2.2 to 4.6 and y from -2 to 2, and a lap takes about 126 steps.
  a += 0.05f;
  e.input().pointerMove(screenOf(e, {3.4f + std::cos(a) * 1.2f, std::sin(a) * 2.f, 0}));
}

void BM_JigsawHardLogicWhileDragging(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir, {1280, 720});
  // Loading and scattering happen here, ahead of the timed loop.
  holdHardPiece(*e, [&] { e->tick(kFrame); });
  float a = 0;
  for (auto _ : state) {
    circleStep(*e, a);
    e->tick(kFrame);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_JigsawHardLogicWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_JigsawHardFrameWhileDragging1280x720(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir, {1280, 720});
  // With no window the whole measurement is skipped and just the directory is cleaned up.
  if (auto window = bench::benchWindow(*e, state)) {
    holdHardPiece(*e, [&] { window->frame(); });
    float a = 0;
    bench::timeFrames(state, [&] {
      circleStep(*e, a);
      window->frame();
    });
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_JigsawHardFrameWhileDragging1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

// Every piece of every picture and difficulty: its outline, hit triangles and coverage mask.
void BM_CutAllPieces(benchmark::State& state) {
  for (auto _ : state) {
    // Adds up triangle counts and the first value of each mask. The sum has no meaning of its own;
    // it uses the results so that the compiler cannot drop the work.
    std::size_t covered = 0;
    for (int n = 0; n < static_cast<int>(jigsaw::kPictures.size()); ++n)
      for (const auto& d : jigsaw::kDifficulties) {
        // The seed is made from both the difficulty and the picture number, and the grid is cut
        // anew in every iteration, so cutting is part of the time.
        auto edges = jigsaw::cutGrid(d.grid, jigsaw::cutSeed(d, n));
        for (const auto& pe : edges) {
          auto outline = jigsaw::pieceOutline(pe);
          covered += jigsaw::triangulate(outline).size();
          covered += jigsaw::pieceMask(outline, jigsaw::pieceImageSize(d.grid))[0];
        }
      }
    benchmark::DoNotOptimize(covered);
  }
}
BENCHMARK(BM_CutAllPieces)->Unit(benchmark::kMillisecond);

int shots(const std::string& out) {
  for (const bench::ScreenShape& sh : bench::kShotShapes) {
    auto dir = tempDir();
    auto e = makeGame(dir, sh.size());
    bench::Window window(*e, sh.size());
    if (!window) return std::cerr << window.error << "\n", 2;
    auto frame = [&] { window.frame(); };
    auto run = [&](double s) { window.run(s); };
    auto shot = [&](const char* what) { window.shot(out + "/words_jigsaw_" + what + "_" + sh.name + ".png"); };
    e->prefs().setInt(keys::kAnimalLevelNum, 3);
    e->loadSceneNow("JigsawMainMenu");
    run(0.5);
    shot("menu");
    // Calls the menu's operation by name with its argument, so no button has to be found and
    // pressed on screen.
    e->findByClass("JigsawMainMenu")->callOperation("OpenItemSelection", Value(std::string("Medium")));
    run(1.2);
    shot("pictures");
    AssignSprite::levelNumber = "9";
    e->loadSceneNow("GamePlayEasy");
    run(1);
    shot("laid_out");
    run(2.5);
    shot("scattered");
    // Returns with the finger down on piece 12, which is why the loop below begins each pass with
    // a release.
    GameObject& piece = holdHardPiece(*e, frame);
    auto* game = JigsawGameController::instance();
    for (int k = 0; k < 6; ++k) {
      GameObject& p = *game->target->child(static_cast<std::size_t>(k));
      Vec3 from = p.transform().position(), to = game->place->child(static_cast<std::size_t>(k))->transform().position();
      // The finger is still down from the previous pass, or from piece 12 on the first one, and
      // has to be lifted before the next piece can be pressed.
      e->input().pointerUp(screenOf(*e, from));
      frame();
      e->input().pointerDown(screenOf(*e, from));
      frame();
      for (int i = 1; i <= 12; ++i) e->input().pointerMove(screenOf(*e, from + (to - from) * (i / 12.f))), frame();
    }
    e->input().pointerUp({0, 0});
    frame();
    // The position is read now because the piece was held and let go earlier and may have moved
    // since.
    Vec3 from = piece.transform().position();
    e->input().pointerDown(screenOf(*e, from));
    frame();
    for (int i = 1; i <= 12; ++i) e->input().pointerMove(screenOf(*e, from + (Vec3{-1.5f, 0.5f, 0} - from) * (i / 12.f))), frame();
    shot("hard_drag");
    e->input().pointerUp({0, 0});
    frame();
    AssignSprite::levelNumber = "2";
    e->loadSceneNow("GamePlayEasy");
    run(3.3);
    // The easy scene has its own controller, so the instance is fetched again after the load.
    game = JigsawGameController::instance();
    for (int k = 0; k < 9; ++k) {
      // Piece k belongs in place k. This relies on a placed piece staying a child of target: if it
      // left, later indices would shift by one.
      GameObject& p = *game->target->child(static_cast<std::size_t>(k));
      Vec3 a = p.transform().position(), b = game->place->child(static_cast<std::size_t>(k))->transform().position();
      e->input().pointerDown(screenOf(*e, a));
      frame();
      for (int i = 1; i <= 12; ++i) e->input().pointerMove(screenOf(*e, a + (b - a) * (i / 12.f))), frame();
      e->input().pointerUp(screenOf(*e, b));
      frame();
      if (k == 8) break;
    }
    run(0.8);
    shot("done");
    window.runner.reset();
    std::filesystem::remove_all(dir);
  }
  return 0;
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }

// The word games: one frame of logic while a tile (spelling) or a picture (matching) is
// dragged. `words_bench --shots DIR` instead writes each screen of both games at 4:3, 16:9
// and 20:9 in a real window (SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "bench/game_bench.h"
#include "ads/no_ad_network.h"
#include "app/game_scenes.h"
#include "letters/matching_game_controller.h"
#include "letters/spelling_game_controller.h"
#include "platform/core/components.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/desktop/desktop_runner.h"
#include "platform/prefs/preference_store.h"
#include "shell/app_services.h"
#include "shell/keys.h"
#include "shell/scene_names.h"

namespace kt {
namespace {

using bench::kFrame;

using bench::makeGame;
using bench::tempDir;

// Plays the spelling and matching games through simulated pointer input, either to time their
// logic or to take screenshots. World positions are turned into screen points through the main
// camera, so a scene with a camera must be loaded before a drag begins. The benchmarks keep one
// finger circling and time the ticks without drawing. The screenshot run goes through scripted
// drags in a window, looking up the game's controller again after it loads a scene it means to
// play.
Vec2 screenOf(Engine& e, Vec3 p) { return e.mainCamera()->worldToScreen(p, e.screenSize()); }

// A finger that drags `from` to `to` over `steps` frames, each frame run by `frame`.
void drag(Engine& e, Vec3 from, Vec3 to, int steps, const std::function<void()>& frame, bool release = true) {
  e.input().pointerDown(screenOf(e, from));
  frame();
  // The moves start one step away from the start and end exactly on the target: with 15 steps the
  // first covers a fifteenth of the way and the last is 15/15.
  for (int i = 1; i <= steps; ++i) {
    e.input().pointerMove(screenOf(e, from + (to - from) * (static_cast<float>(i) / steps)));
    frame();
  }
  // Without a release the finger stays down, so a screenshot can show the piece in mid-drag. The
  // caller then has to send the pointerUp itself.
  if (release) {
    e.input().pointerUp(screenOf(e, to));
    frame();
  }
}

// Presses at the centre, then moves on a circle of 0.4 world units around it. At 0.05 radians a
// frame a lap takes about 126 frames, so each timed tick has a new pointer position to handle.
void circle(Engine& e, benchmark::State& state, Vec3 centre) {
  e.input().pointerDown(screenOf(e, centre));
  e.tick(kFrame);
  float a = 0;
  for (auto _ : state) {
    a += 0.05f;
    e.input().pointerMove(screenOf(e, centre + Vec3{std::cos(a) * 0.4f, std::sin(a) * 0.4f, 0}));
    e.tick(kFrame);
  }
}

void BM_SpellingLogicWhileDragging(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir, {1280, 720});
  e->prefs().setInt(keys::kNumber, 23);  // Xylophone: nine tiles and places
  e->loadSceneNow(scenes::kSpelling);
  // These ticks run before the timed loop, which keeps the scene's first frames out of the figure.
  for (int i = 0; i < 10; ++i) e->tick(kFrame);
  auto* game = e->scene().findBehaviour<SpellGameController>();
  circle(*e, state, game->alphaParent->child(0)->transform().position());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SpellingLogicWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_MatchingLogicWhileDragging(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir, {1280, 720});
  // The stored level counts from zero, so 3 selects the fourth level.
  e->prefs().setInt(keys::kLevel, 3);
  e->loadSceneNow(scenes::kPictureMatching);
  for (int i = 0; i < 10; ++i) e->tick(kFrame);
  auto* game = e->scene().findBehaviour<GameController>();
  circle(*e, state, game->targetSprite->transform().position());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MatchingLogicWhileDragging)->Unit(benchmark::kMicrosecond);

int shots(const std::string& out) {
  for (const bench::ScreenShape& sh : bench::kShotShapes) {
    // Each screen shape gets its own directory, engine and window, so preferences set for one
    // shape do not carry over to the next.
    auto dir = tempDir();
    auto e = makeGame(dir, sh.size());
    bench::Window window(*e, sh.size());
    if (!window) return std::cerr << window.error << "\n", 2;
    auto frame = [&] { window.frame(); };
    auto run = [&](double s) { window.run(s); };
    auto shot = [&](const char* what) { window.shot(out + "/words_" + what + "_" + sh.name + ".png"); };
    // Spelling: Xylophone, the longest word, then Apple played to its end.
    e->prefs().setInt(keys::kNumber, 23);
    e->loadSceneNow(scenes::kSpelling);
    run(1);
    shot("spelling_long");
    e->prefs().setInt(keys::kNumber, 0);
    e->loadSceneNow(scenes::kSpelling);
    run(1);
    auto* spell = e->scene().findBehaviour<SpellGameController>();
    auto pos = [](GameObject* o) { return o->transform().position(); };
    // The comma keeps the drag and the pause in one loop body. Tile k goes to place k, which
    // relies on both parents keeping their children in word order, also after a tile has been
    // placed.
    for (std::size_t k = 0; k < 2; ++k) drag(*e, pos(spell->alphaParent->child(k)), pos(spell->placesParent->child(k)), 15, frame), run(0.2);
    // Holds the third tile 0.3 to the right of its place and 1.2 above it, with the finger still
    // down for the picture.
    drag(*e, pos(spell->alphaParent->child(2)), pos(spell->placesParent->child(2)) + Vec3{0.3f, 1.2f, 0}, 15, frame, false);
    shot("spelling_drag");
    // Ends the held drag. The loop below starts again at tile 2, so finishing the word does not
    // depend on this release putting the tile in place.
    e->input().pointerUp(screenOf(*e, pos(spell->placesParent->child(2))));
    run(0.5);
    for (std::size_t k = 2; k < 5; ++k) drag(*e, pos(spell->alphaParent->child(k)), pos(spell->placesParent->child(k)), 15, frame), run(0.2);
    run(0.3);
    shot("spelling_spelled");
    run(1.5);
    shot("spelling_done");
    // Matching: level 4 (six pictures), one dropped, one carried, then a first level done.
    e->prefs().setInt(keys::kLevel, 3);
    e->loadSceneNow(scenes::kPictureMatching);
    run(1);
    shot("matching_start");
    auto* match = e->scene().findBehaviour<GameController>();
    drag(*e, pos(match->targetSprite.get()), pos(match->targetPlace.get()), 15, frame);
    run(1.8);
    // The target pair is read from the controller again for each drag, so this follows whatever
    // the controller has as its target after the first drop.
    drag(*e, pos(match->targetSprite.get()), pos(match->targetPlace.get()) + Vec3{1.2f, 1.0f, 0}, 15, frame, false);
    shot("matching_drag");
    e->input().pointerUp({0, 0});
    run(0.5);
    e->prefs().setInt(keys::kLevel, 0);
    e->loadSceneNow(scenes::kPictureMatching);
    run(1);
    // Loading the scene again replaces the controller, so the earlier pointer must not be used
    // from here on.
    match = e->scene().findBehaviour<GameController>();
    for (int i = 0; i < match->itemsInALevel; ++i) {
      drag(*e, pos(match->targetSprite.get()), pos(match->targetPlace.get()), 15, frame);
      run(1.7);
    }
    run(0.5);
    shot("matching_done");
    window.runner.reset();
    std::filesystem::remove_all(dir);
  }
  return 0;
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }

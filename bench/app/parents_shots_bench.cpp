// The grown-ups' page and the goodbye drawn in a real window, and the speaker and the ghost
// hand on game screens: a frame of the page, and `--shots DIR` for their pictures.
#include "bench/game_bench.h"
#include "platform/prefs/preference_store.h"
#include "shell/keys.h"
#include "shell/play_watch.h"

namespace kt {
namespace {

using bench::kFrame;
using bench::makeGame;
using bench::tempDir;

// Some play to show: letters, words, levels, jigsaws, coins, two weeks of days.
void somePlay(Engine& e) {
  PlayWatch& w = *PlayWatch::instance();
  for (int l : {0, 1, 2, 3, 4, 6, 11}) w.record("letter", "", l);
  for (int i = 0; i < 5; ++i) w.record("word", "", i);
  for (int i = 0; i < 3; ++i) w.record("jigsaw", "Easy", i);
  w.record("jigsaw", "Medium", 0);
  w.record("coins", "", 340);
  w.record("coins", "", -150);
  const int minutes[] = {12, 25, 0, 18, 31, 22, 9, 0, 40, 15, 27, 19, 33};
  for (int d = 0; d < 13; ++d) {
    w.store().startSession(w.today - 13 + d, 0);
    w.store().setSessionSeconds(minutes[d] * 60.0);
  }
  w.store().startSession(w.today, 0);
  w.store().flush();
  PreferenceStore& p = e.prefs();
  p.setInt(keys::kUnlockLevels, 12);
  p.setInt(keys::kLevel, 6);
  p.setInt(keys::kLevelNo, 3);
  p.setInt(keys::kAlphaLevelNum, 4);
  p.setInt(keys::kDailyMinutes, 30);
}

void BM_ParentsPageFrame1280x720(benchmark::State& state) {
  auto dir = tempDir();
  auto e = makeGame(dir);
  if (auto window = bench::benchWindow(*e, state)) {
    somePlay(*e);
    e->loadSceneNow("ParentsPage");
    window->run(1);
    bench::timeFrames(state, [&] { window->frame(); });
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ParentsPageFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(120);

int shots(const std::string& out) {
  return bench::shotsAtEveryShape(out, "", [&](Engine* e, bench::Window& window, const auto& shot) {
    somePlay(*e);
    e->loadSceneNow("ParentsPage");
    window.run(1);
    shot("parents_page");
    if (auto* page = e->findByClass("ParentsPage")) page->callOperation("ResetProgress");
    window.run(0.5);
    shot("parents_reset");
    PlayWatch::instance()->playedBefore = 16 * 60;  // today's 15 minutes are over
    e->prefs().setInt(keys::kDailyMinutes, 15);
    e->loadSceneNow("MainMenu");
    window.run(3.5);
    shot("goodbye");
    PlayWatch::instance()->SetDailyMinutes(0);
    window.run(2.5);
    e->loadSceneNow("CountingGamePlay");
    window.run(2.5);
    shot("speaker_balloons");
    e->loadSceneNow("Games2D");
    window.run(1.5);
    shot("speaker_hub");
    e->loadSceneNow("TraceAlphabet");
    window.run(8.9);
    shot("ghost_hand_trace");
    e->loadSceneNow("CountingGamePlay1");
    window.run(9.2);
    shot("ghost_hand_tap");
  });
}

}  // namespace
}  // namespace kt

int main(int argc, char** argv) { return kt::bench::mainWithShots(argc, argv, kt::shots); }

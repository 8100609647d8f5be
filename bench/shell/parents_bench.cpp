// The grown-ups' page and the watch over play: opening the page over a year of play, what
// recording an event costs a frame, and what the speaker and the nudge cost a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/activity_store.h"
#include "shell/app_services.h"
#include "shell/play_watch.h"
#include "shell/prompt_button.h"
#include "shell/shell_scenes.h"

namespace kt {
namespace {

constexpr int kDays = 365;
constexpr int kEventsADay = 200;

std::filesystem::path freshDir() {
  std::string templ = "/tmp/kt-parents-XXXXXX";
  return mkdtemp(templ.data());
}

std::unique_ptr<Engine> game(const std::filesystem::path& dir) {
  EngineOptions o;
  o.dataDir = dir;
  o.seed = 1;
  o.echoLog = false;
  auto e = std::make_unique<Engine>(o);
  registerShellScenes(*e);
  createAppServices(*e);
  e->setScreenSize({1280, 720});
  return e;
}

// A year of play in the activity file: a session and 200 events a day, of every kind.
void fillYear(const std::filesystem::path& dir) {
  const std::int64_t now = std::time(nullptr);
  const int today = systemWallClock()->today();
  auto store = ActivityStore::open(dir / PlayWatch::kFileName, now, {});
  const char* kinds[] = {"letter", "word", "level", "jigsaw", "race", "coins"};
  for (int d = 0; d < kDays; ++d) {
    const int day = today - kDays + d;
    store->startSession(day, now);
    store->setSessionSeconds(20 * 60);
    for (int i = 0; i < kEventsADay; ++i)
      store->record({now, day, kinds[i % 6], i % 5 == 0 ? "Easy" : "CountingGamePlay", i % 26});
    store->flush();
  }
}

void BM_ParentsPageOpensOverAYearOfPlay(benchmark::State& state) {
  auto dir = freshDir();
  fillYear(dir);
  {
    auto e = game(dir);
    e->loadSceneNow("MainMenu");
    e->tick(1.f / 60);
    for (auto _ : state) {
      e->loadSceneNow("ParentsPage");
      e->tick(1.f / 60);  // its start: the figures read and shown
      state.PauseTiming();
      e->loadSceneNow("MainMenu");
      e->tick(1.f / 60);
      state.ResumeTiming();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ParentsPageOpensOverAYearOfPlay)->Unit(benchmark::kMillisecond);

// What an event costs the frame it happens in: it waits in memory for the next write.
void BM_RecordingAnEvent(benchmark::State& state) {
  auto dir = freshDir();
  {
    auto e = game(dir);
    e->loadSceneNow("RoomScene");
    e->tick(1.f / 60);
    PlayWatch& w = *PlayWatch::instance();
    int n = 0;
    for (auto _ : state) {
      w.record("level", "CountingGamePlay", 3);
      if (++n % 1000 == 0) {
        state.PauseTiming();
        w.save();
        state.ResumeTiming();
      }
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RecordingAnEvent)->Unit(benchmark::kMicrosecond);

// The write, every ten seconds of play: the events since the last and the time so far in one
// transaction appended to the log (synced by the helper thread), here one event each time.
void BM_WritingTheActivity(benchmark::State& state) {
  auto dir = freshDir();
  {
    auto e = game(dir);
    e->loadSceneNow("RoomScene");
    for (int i = 0; i < 60; ++i) e->tick(1.f / 60);
    PlayWatch& w = *PlayWatch::instance();
    for (auto _ : state) {
      w.record("level", "CountingGamePlay", 3);
      w.save();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WritingTheActivity)->Unit(benchmark::kMicrosecond);

// A frame of the room with and without its speaker (and the nudge's watch over touches).
void roomFrame(benchmark::State& state, bool prompt) {
  auto dir = freshDir();
  {
    auto e = game(dir);
    e->loadSceneNow("RoomScene");
    for (int i = 0; i < 400; ++i) e->tick(1.f / 60);
    if (!prompt)
      if (auto* p = e->findByClass("PromptButton")) p->gameObject().setActive(false);
    for (auto _ : state) e->tick(1.f / 60);
  }
  std::filesystem::remove_all(dir);
}
void BM_RoomFrameWithSpeaker(benchmark::State& state) { roomFrame(state, true); }
void BM_RoomFrameWithoutSpeaker(benchmark::State& state) { roomFrame(state, false); }
BENCHMARK(BM_RoomFrameWithSpeaker)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrameWithoutSpeaker)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kt

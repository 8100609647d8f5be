// The whole desktop path at 1280x720: engine scenes -> SceneRenderer -> GL -> swap, timed per
// frame (median reported as `median_ms`), start-up to the first frame, and memory.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/components.h"
#include "platform/core/renderables.h"
#include "platform/core/ui.h"
#include "platform/desktop/desktop_runner.h"
#include "platform/render/gl.h"

namespace kt::desktop {
namespace {

using Clock = std::chrono::steady_clock;
// Times the desktop game from scene to finished frame, in one process and, where the executable is
// configured, from process start. Game sets up an engine, a runner and one scene; timeFrames then
// steps that runner, takes its own clock readings and reports a median beside the library's
// average. Because times are handed over manually, the benchmarks that use them must be registered
// with UseManualTime. The start-up benchmarks do without Game, since opening the engine and window
// is part of what they time.
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double rssMb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

std::filesystem::path tempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "kt-dbench-XXXXXX").string();
  // Without a directory nothing here can run, so a failure ends the process at once.
  if (!mkdtemp(templ.data())) std::abort();
  return templ;
}

// Owns everything one benchmark scene needs. The runner stays null when it cannot be opened, with
// the reason in error; the scene is still built, so users have to check the runner before drawing.
struct Game {
  std::filesystem::path dir = tempDir();
  std::unique_ptr<Engine> engine;
  std::unique_ptr<DesktopRunner> runner;
  std::string error;
  explicit Game(const std::function<void(Scene&)>& build, bool sound = false) {
    EngineOptions o;
    o.dataDir = dir;
    o.seed = 1;
    o.echoLog = false;
    engine = std::make_unique<Engine>(o);
    RunnerOptions ro;
    // Waiting for the display's refresh would put a floor under the frame times and hide the real
    // cost.
    ro.vsync = false;
    ro.sound = sound;
    runner = DesktopRunner::open(*engine, ro, error);
    engine->registerScene("Bench", build);
    // Runs the build function before the constructor returns, so pointers it stores in the
    // caller's variables are ready as soon as the Game exists.
    engine->loadSceneNow("Bench");
  }
  ~Game() {
    // Takes things down in reverse order of dependence: the runner works on the engine, and the
    // engine was given the directory.
    runner.reset();
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

const PrimitiveKind kKinds[] = {PrimitiveKind::Box,      PrimitiveKind::RoundedBox, PrimitiveKind::Sphere,
                                PrimitiveKind::Cylinder, PrimitiveKind::Capsule,    PrimitiveKind::Cone,
                                PrimitiveKind::Torus};
const Color kToy[] = {Color::rgb(0xff6b6b), Color::rgb(0xffd84a), Color::rgb(0x6bc7ff), Color::rgb(0x8be07a),
                      Color::rgb(0xc79bff), Color::rgb(0xffa94d)};

GameObject& uiRect(Scene& s, GameObject& parent, Rect r) {
  auto& o = s.create("UI", &parent);
  auto& rt = o.add<RectTransform>();
  // With both anchors and the pivot at zero, the rectangle's x, y, width and height can be passed
  // on directly as position and size.
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = {r.x, r.y};
  rt.sizeDelta = {r.w, r.h};
  return o;
}

// Buttons, a fill ring, texts and a picture: the kind of interface the games lay over a scene.
void addUi(Scene& s, int texts) {
  auto& c = s.create("Canvas");
  c.add<Canvas>();
  for (int i = 0; i < 6; ++i) {
    // Buttons start 200 apart and are 180 wide, leaving gaps of 20. The sixth runs from 1040 to
    // 1220 and so fits a width of 1280.
    auto& b = uiRect(s, c, {40.f + 200.f * static_cast<float>(i), 620, 180, 80});
    auto& img = b.add<Image>();
    img.color = kToy[i % 6];
    img.cornerRadius = 24;
  }
  auto& ring = uiRect(s, c, {1100, 40, 140, 140}).add<Image>();
  ring.color = kToy[1];
  ring.type = ImageType::Filled;
  ring.fillAmount = 0.6f;
  ring.fillOrigin = 2;
  for (int i = 0; i < texts; ++i) {
    // Fills rows of eight: text 9 is in column 1 of row 1, at x 190 and y 100.
    auto& t = uiRect(s, c, {40.f + 150.f * static_cast<float>(i % 8), 40.f + 60.f * static_cast<float>(i / 8), 140, 50})
                  .add<Text>();
    t.text = "Score " + std::to_string(i);
    t.fontSize = 32;
    t.outline = Color{1, 1, 1, 1};
  }
  uiRect(s, c, {560, 260, 160, 160}).add<Image>().sprite = {"Apple", "\xF0\x9F\x8D\x8E", "", {}};
}

void timeFrames(benchmark::State& state, Game& g, const std::function<void(int)>& perFrame) {
  // Reports the benchmark as skipped with the reason, so a machine without a usable display does
  // not crash on the null runner.
  if (!g.runner) {
    state.SkipWithError(("no GL context: " + g.error).c_str());
    return;
  }
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // Scene changes are made inside the timed span, so their cost counts as part of the frame. The
    // frame number starts at 0 on each call.
    perFrame(n++);
    g.runner->pumpEvents();
    g.runner->frame(1.f / 60);
    // GL may queue commands and return early; waiting for them to finish makes the time cover the
    // drawing as well as the submission.
    glFinish();
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1000);
  }
  std::sort(ms.begin(), ms.end());
  // Takes the middle of the sorted times: index 2 of five frames, and the upper of the two middle
  // ones when the count is even.
  if (!ms.empty()) state.counters["median_ms"] = ms[ms.size() / 2];
  const auto& st = g.runner->sceneRenderer().renderer().stats();
  state.counters["mesh_calls"] = st.meshDrawCalls;
  state.counters["quad_calls"] = st.quadDrawCalls;
  state.counters["rss_mb"] = rssMb();
}

void BM_Engine1000PrimitivesCameraSwitchShadowsUi(benchmark::State& state) {
  // The build function fills these lists by reference with pointers into the scene. They stay
  // usable as long as that scene is loaded, and g, declared after them, is destroyed first.
  std::vector<Camera*> cams;
  std::vector<Transform*> movers;
  Game g([&](Scene& s) {
    auto& a = s.create("CamA");
    a.transform().localPosition = {0, 12, -30};
    a.transform().localRotation = Quat::euler({22, 0, 0});
    cams.push_back(&a.add<Camera>());
    auto& b = s.create("CamB");
    b.transform().localPosition = {30, 10, 0};
    b.transform().localRotation = Quat::euler({18, -90, 0});
    cams.push_back(&b.add<Camera>());
    auto& ground = s.create("Ground");
    ground.transform().localScale = {200, 1, 200};
    auto& gm = ground.add<MeshRenderer>();
    gm.primitive = PrimitiveKind::Plane;
    gm.color = Color::rgb(0x9be07a);
    // 999 things and the ground make 1000 primitives. They stand in rows of 40: i = 41 gives x =
    // -19 and z = -11, so position -28.5, -16.5.
    for (int i = 0; i < 999; ++i) {
      auto& o = s.create("Thing");
      float x = static_cast<float>(i % 40) - 20, z = static_cast<float>(i / 40) - 12;
      o.transform().localPosition = {x * 1.5f, 0.5f, z * 1.5f};
      o.transform().localRotation = Quat::euler({0, static_cast<float>(i * 17), 0});
      o.transform().localScale = {0.8f, 0.8f, 0.8f};
      auto& m = o.add<MeshRenderer>();
      // Seven kinds against six colours give 42 different pairs before the pattern repeats.
      m.primitive = kKinds[i % 7];
      m.color = kToy[i % 6];
      // Every third thing casts a shadow, 333 in all, and every tenth one, 100 in all, is moved
      // each frame.
      m.castsBlobShadow = i % 3 == 0;
      if (i % 10 == 0) movers.push_back(&o.transform());
    }
    addUi(s, 10);
  }, true);
  timeFrames(state, g, [&](int n) {
    // Switch between the two cameras, as the games do, and move every tenth thing.
    cams[0]->setEnabled(n % 2 == 0);
    cams[1]->setEnabled(n % 2 == 1);
    // The height is computed from the frame number rather than added to, so it cannot drift: it
    // climbs from 0.5 to 2.3 over seven frames and then drops back.
    for (Transform* t : movers) t->localPosition.y = 0.5f + 0.3f * static_cast<float>(n % 7);
  });
}
BENCHMARK(BM_Engine1000PrimitivesCameraSwitchShadowsUi)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_Engine200Sprites30TextsBurst(benchmark::State& state) {
  ParticleEffect* burst = nullptr;
  Game g([&](Scene& s) {
    auto& cam = s.create("Cam");
    cam.transform().localPosition = {0, 0, -10};
    auto& c = cam.add<Camera>();
    c.orthographic = true;
    static const char* kPics[] = {"\xF0\x9F\x8D\x8E", "\xE2\x9A\xBD", "\xF0\x9F\x90\xB1", "\xF0\x9F\x9A\x97"};
    for (int i = 0; i < 200; ++i) {
      auto& o = s.create("Sprite");
      // Twenty columns by ten rows, centred roughly on the origin: x runs from -8 to 8.15 and y
      // from -4 to 4.1.
      o.transform().localPosition = {static_cast<float>(i % 20) * 0.85f - 8.f, static_cast<float>(i / 20) * 0.9f - 4.f, 0};
      auto& sr = o.add<SpriteRenderer>();
      sr.sprite = {"Pic", kPics[i % 4], "", {}};
      sr.size = {0.8f, 0.8f};
      sr.sortingOrder = i % 3;
    }
    addUi(s, 30);
    // The lookup is dereferenced unchecked and depends on addUi having created the canvas just
    // before.
    auto& canvas = *s.find("Canvas");
    auto& fx = uiRect(s, canvas, {620, 340, 40, 40});
    burst = &fx.add<ParticleEffect>();
    burst->preset = ParticlePresetKind::Confetti;
  });
  timeFrames(state, g, [&](int n) {
    // Fires on frame 0 and then every 130 frames, which is about 2.2 seconds of game time at 60
    // frames a second.
    if (n % 130 == 0) burst->burst(150);
  });
}
BENCHMARK(BM_Engine200Sprites30TextsBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// In one process: engine, sound, window and renderer up, first scene built, first frame shown.
// The clips are made in the background meanwhile; `sounds_ms` is when the last was ready.
void BM_StartToFirstFrameInProcess(benchmark::State& state) {
  std::vector<double> window, sounds;
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::filesystem::path dir = tempDir();
    EngineOptions o;
    o.dataDir = dir;
    o.echoLog = false;
    auto e = std::make_unique<Engine>(o);
    std::string error;
    // Left at the defaults, unlike in Game, where vsync is switched off.
    RunnerOptions ro;
    auto r = DesktopRunner::open(*e, ro, error);
    if (!r) {
      state.SkipWithError(error.c_str());
      return;
    }
    // Covers the directory, the engine and the opening of the runner, but not the scene or the
    // first frame.
    window.push_back(msSince(t0));
    e->registerScene("Bench", [](Scene& s) {
      s.create("Cam").add<Camera>();
      addUi(s, 10);
    });
    e->loadSceneNow("Bench");
    r->frame(1.f / 60);
    glFinish();
    // The iteration's time is fixed here, so waiting for the clips and closing everything below do
    // not count towards it.
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    state.PauseTiming();
    // There may be no mixer, in which case no figure is stored and the sound median comes out as
    // 0.
    if (r->mixer()) {
      r->mixer()->waitForClips();
      sounds.push_back(r->mixer()->clipGenerationMs());
    }
    r.reset();
    e.reset();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  // Takes its argument by value, so sorting leaves the caller's list in its order.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["window_ms"] = median(window);
  state.counters["sounds_after_open_ms"] = median(sounds);
}
BENCHMARK(BM_StartToFirstFrameInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

#ifdef KT_GAME_EXE
// The real executable, from exec: the game logs when its first frame was shown and when every
// sound was ready (since its process started, to the kernel's 10 ms tick). Medians of the runs.
void BM_GameProcessToFirstFrame(benchmark::State& state) {
  std::filesystem::path dir = tempDir();
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the game is started.
  std::ofstream(dir / "s.txt") << "frames 2\n";
  // KT_GAME_EXE has to be a string literal, because it is joined to its neighbours at compile
  // time. Error output is merged into standard output so that the pipe carries both.
  std::string cmd = "'" KT_GAME_EXE "' --data-dir '" + (dir / "data").string() + "' --script '" +
                    (dir / "s.txt").string() + "' 2>&1";
  std::vector<double> first, sounds;
  // Returns the number that follows the given words, or -1 if the line lacks them: "first frame
  // shown 412" gives 412. The callers keep values from 0 upwards.
  auto figure = [](const std::string& line, const char* what) {
    std::size_t at = line.find(what);
    return at == std::string::npos ? -1.0 : std::atof(line.c_str() + at + std::strlen(what));
  };
  for (auto _ : state) {
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
      state.SkipWithError("the game did not start");
      break;
    }
    char buf[512];
    // Reading to the end also keeps the pipe from filling up, which would block the game while it
    // logs.
    while (std::fgets(buf, sizeof buf, p)) {
      std::string line = buf;
      if (double v = figure(line, "first frame shown "); v >= 0) first.push_back(v);
      if (double v = figure(line, "every sound ready "); v >= 0) sounds.push_back(v);
    }
    int rc = pclose(p);
    // pclose returns a wait status, not an exit code, so it is checked for a normal exit before
    // the code is taken out.
    if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) {
      state.SkipWithError("the game did not run");
      break;
    }
  }
  std::filesystem::remove_all(dir);
  std::sort(first.begin(), first.end());
  std::sort(sounds.begin(), sounds.end());
  // A value of -1 means that no run logged the line, which keeps it apart from a real time of 0.
  state.counters["first_frame_ms"] = first.empty() ? -1 : first[first.size() / 2];
  state.counters["sounds_ready_ms"] = sounds.empty() ? -1 : sounds[sounds.size() / 2];
}
BENCHMARK(BM_GameProcessToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
#endif

}  // namespace
}  // namespace kt::desktop

BENCHMARK_MAIN();

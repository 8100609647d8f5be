// Frame times at 1280x720 on whatever GL the machine has (Mesa llvmpipe here).
// Each case reports the median frame (draw + swap, finished) as `median_ms`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace kt::gfx {
namespace {

// Holds the one window and renderer that all cases share. The renderer is declared last and so is
// destroyed first, while its window still exists.
struct Context {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::string error;
  // The static local is built on the first call only. A failed start is therefore remembered too,
  // and later cases see the same null renderer and error text instead of trying again.
  static Context& get() {
    static Context c = [] {
      Context x;
      WindowOptions o;
      o.hidden = false;
      // With vsync on, swap could wait for the display and the times would show its refresh rate.
      o.vsync = false;
      x.window = Window::open(o, x.error);
      // If either step fails the renderer stays null, so callers need to test only that pointer.
      if (x.window) x.renderer = Renderer::create(x.error);
      return x;
    }();
    return c;
  }
};

const Primitive kKinds[] = {Primitive::Box,     Primitive::RoundedBox, Primitive::Sphere, Primitive::Cylinder,
                            Primitive::Capsule, Primitive::Cone,       Primitive::Torus};
const Color kToy[] = {Color::rgb(0xff6b6b), Color::rgb(0xffd84a), Color::rgb(0x6bc7ff), Color::rgb(0x8be07a),
                      Color::rgb(0xc79bff), Color::rgb(0xffa94d)};

// Adds the same six rounded panels, one partly filled ring and one emoji to each scene; only the
// number of texts varies.
void addUi(FrameDesc& f, int texts) {
  for (int i = 0; i < 6; ++i) {
    UiImage b;
    b.rect = {40.f + 200.f * static_cast<float>(i), 620, 180, 80};
    b.color = kToy[i % 6];
    b.cornerRadius = 24;
    f.ui.push_back(uiImage(b));
  }
  UiImage ring;
  ring.rect = {1100, 40, 140, 140};
  ring.color = kToy[1];
  ring.filled = true;
  ring.fillAmount = 0.6f;
  ring.fillOrigin = 2;
  f.ui.push_back(uiImage(ring));
  for (int i = 0; i < texts; ++i) {
    UiText t;
    t.text = "Score " + std::to_string(i);
    // Eight texts to a row: text 29 is column 5, row 3, at x = 40 + 750 = 790 and y = 40 + 180 =
    // 220.
    t.rect = {40.f + 150.f * static_cast<float>(i % 8), 40.f + 60.f * static_cast<float>(i / 8), 140, 50};
    t.style.size = 32;
    t.style.effect = TextEffect::Outline;
    f.ui.push_back(uiText(t));
  }
  UiEmoji e;
  e.emoji = "\xF0\x9F\x8D\x8E";
  e.rect = {560, 260, 160, 160};
  f.ui.push_back(uiEmoji(e));
}

// Runs the timed loop for every case here. The same FrameDesc is passed each time, so update
// changes what the previous frame left behind and must clear anything it appends. The frame number
// starts at 0.
void runFrames(benchmark::State& state, const std::function<void(FrameDesc&, int)>& update, FrameDesc& f) {
  Context& c = Context::get();
  if (!c.renderer) {
    state.SkipWithError(("no GL context: " + c.error).c_str());
    return;
  }
  std::vector<double> ms;
  int frame = 0;
  for (auto _ : state) {
    // The clock starts before update, so changing the scene counts towards the frame time.
    auto t0 = std::chrono::steady_clock::now();
    update(f, frame++);
    c.renderer->frame(f, c.window->pixelWidth(), c.window->pixelHeight());
    c.window->swap();
    // GL may queue commands and return early. glFinish waits until they are done, otherwise the
    // clock would stop with work still pending.
    glFinish();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1000);
  }
  std::sort(ms.begin(), ms.end());
  // With an even number of samples this takes the upper of the two middle ones, index 2 of 4. An
  // empty list has no such element, hence the test.
  if (!ms.empty()) state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["mesh_calls"] = c.renderer->stats().meshDrawCalls;
  state.counters["quad_calls"] = c.renderer->stats().quadDrawCalls;
}

void BM_World1000PrimitivesTwoCamerasShadowsUi(benchmark::State& state) {
  FrameDesc f;
  CameraDesc a;
  a.position = {0, 12, -30};
  a.rotation = Quat::euler({22, 0, 0});
  a.fog.enabled = true;
  CameraDesc b = a;
  // Copying the first camera keeps its fog setting; only the position and rotation differ.
  b.position = {30, 10, 0};
  b.rotation = Quat::euler({18, -90, 0});
  f.cameras = {a, b};
  MeshItem ground;
  ground.primitive = Primitive::Plane;
  ground.model = Mat4::trs({0, 0, 0}, Quat{}, {200, 1, 200});
  ground.color = Color::rgb(0x9be07a);
  f.meshes.push_back(ground);
  // 999 items plus the ground make 1000 meshes.
  for (int i = 0; i < 999; ++i) {
    MeshItem m;
    // Seven shapes and six colours share no factor, so a pairing of shape and colour comes back
    // only after 42 items.
    m.primitive = kKinds[i % 7];
    float x = static_cast<float>(i % 40) - 20, z = static_cast<float>(i / 40) - 12;
    m.model = Mat4::trs({x * 1.5f, 0.5f, z * 1.5f}, Quat::euler({0, static_cast<float>(i * 17), 0}), {0.8f, 0.8f, 0.8f});
    m.color = kToy[i % 6];
    m.castsBlobShadow = i % 3 == 0;
    f.meshes.push_back(m);
  }
  addUi(f, 10);
  runFrames(state, [](FrameDesc& fd, int n) {
    // Switch between the two cameras, as the games do.
    fd.cameras[0].enabled = n % 2 == 0;
    fd.cameras[1].enabled = n % 2 == 1;
    // Index 0 is the ground and is left alone. From 1 in steps of 10 this rewrites the height of
    // 100 meshes, between 0.5 and 0.5 + 0.3 * 6 = 2.3.
    for (std::size_t i = 1; i < fd.meshes.size(); i += 10) fd.meshes[i].model.at(1, 3) = 0.5f + 0.3f * static_cast<float>(n % 7);
  }, f);
}
// Manual time is required because runFrames reports each frame through SetIterationTime.
BENCHMARK(BM_World1000PrimitivesTwoCamerasShadowsUi)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_Screen200Sprites30TextsBurst(benchmark::State& state) {
  Context& c = Context::get();
  FrameDesc f;
  CameraDesc cam;
  cam.orthographic = true;
  cam.orthographicSize = 5;
  f.cameras = {cam};
  // Stays 0 when there is no renderer; runFrames then skips the case before anything is drawn.
  TextureId tex = 0;
  if (c.renderer) {
    std::vector<std::uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        std::uint8_t* p = &px[static_cast<std::size_t>(y * 64 + x) * 4];
        int dx = x - 32, dy = y - 32;
        p[0] = 255; p[1] = static_cast<std::uint8_t>(4 * y); p[2] = 120;
        // Opaque inside a radius of 30 pixels around (32, 32), clear outside: at dx = 29, dy = 0
        // the sum is 841 and alpha 255, at dx = 30 it is 900 and alpha 0.
        p[3] = dx * dx + dy * dy < 900 ? 255 : 0;
      }
    std::string err;
    tex = c.renderer->createTexture(64, 64, px.data(), err);
  }
  for (int i = 0; i < 200; ++i) {
    SpriteItem s;
    s.position = {static_cast<float>(i % 20) * 0.85f - 8.f, static_cast<float>(i / 20) * 0.9f - 4.f, 0};
    s.size = {0.8f, 0.8f};
    s.texture = tex;
    s.sortingOrder = i % 3;
    s.color = kToy[i % 6];
    f.sprites.push_back(s);
  }
  addUi(f, 30);
  // The callback captures the pointer by value, so it shares this emitter, and the settings below
  // apply to it.
  auto burst = std::make_shared<ParticleEmitter>(presetSettings(ParticlePreset::Confetti), 11);
  burst->screenSpace = true;
  burst->unitScale = 72;
  burst->position = {640, 360, 0};
  runFrames(state, [burst](FrameDesc& fd, int) {
    // A new burst starts only when the last particle is gone, so the load rises and falls over the
    // run.
    if (burst->alive() == 0) burst->burst(150);
    // The fixed step makes the particles advance equally per frame on fast and slow machines.
    burst->update(1.f / 60);
    // The frame description outlives the frame, so without this the quads of earlier frames would
    // pile up.
    fd.screenParticles.clear();
    burst->appendQuads(fd.screenParticles);
  }, f);
}
BENCHMARK(BM_Screen200Sprites30TextsBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// Reference: clear and swap only.
void BM_EmptyFrame(benchmark::State& state) {
  FrameDesc f;
  f.cameras.emplace_back();
  runFrames(state, [](FrameDesc&, int) {}, f);
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace
}  // namespace kt::gfx

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();

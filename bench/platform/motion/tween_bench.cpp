/*
 * Measures TweenPlayer::update with 10,000 running tweens, half writing floats and half writing
 * Vec3 values through callbacks. All are started before timing, and each iteration advances them
 * by 1/60 s. They loop forever, so none finishes and the item count of 10,000 holds for every
 * iteration.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/motion/tween_player.h"

namespace {

using namespace kt::motion;

// One frame of a scene with many animated things: 10,000 looping tweens of mixed kinds.
void BM_TweenPlayerUpdate10k(benchmark::State& state) {
  TweenPlayer player;
  std::vector<float> floats(10000);
  std::vector<kt::Vec3> vecs(10000);
  for (int i = 0; i < 10000; ++i) {
    if (i % 2 == 0) {
      // Durations run from 1.0 to 1.6 s so that loops turn on different frames; i = 8 gives 8 % 7
      // = 1, hence 1.1 s.
      player.play(Tween::ofFloat(0, 1, 1.f + static_cast<float>(i % 7) * 0.1f, [&floats, i](float v) { floats[static_cast<std::size_t>(i)] = v; })
                      .withLoops(kLoopForever, LoopMode::PingPong)
                      .withEase(Ease::InOutQuad)
                      .withOwner(static_cast<OwnerId>(i)));
    } else {
      player.play(Tween::ofVec3({0, 0, 0}, {1, 2, 3}, 2.f, [&vecs, i](kt::Vec3 v) { vecs[static_cast<std::size_t>(i)] = v; })
                      .withLoops(kLoopForever)
                      .withEase(Ease::OutBounce)
                      .withOwner(static_cast<OwnerId>(i)));
    }
  }
  for (auto _ : state) {
    player.update(1.f / 60.f);
    benchmark::DoNotOptimize(floats.data());
    benchmark::DoNotOptimize(vecs.data());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TweenPlayerUpdate10k)->Unit(benchmark::kMicrosecond);

}  // namespace

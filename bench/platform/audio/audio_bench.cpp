// Start-up cost of making every clip, and the worker's cost for one short prompt.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/audio/clip_catalogue.h"
#include "platform/audio/flite_speech.h"
#include "platform/audio/mixer_audio.h"
#include "platform/audio/pcm.h"

namespace {

void BM_RenderCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (kt::ClipPcm& c : kt::renderCatalogue(44100)) bytes += kt::toS16Interleaved(c.signal.samples, 2).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetLabel("all 18 clips in parallel, 44.1 kHz stereo 16-bit");
}
BENCHMARK(BM_RenderCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work on one thread: the start-up cost on a single-core machine.
void BM_RenderCatalogueOneThread(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (std::string_view name : kt::clipCatalogueNames())
      bytes += kt::toS16Interleaved(kt::renderClip(name, 44100).signal.samples, 2).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_RenderCatalogueOneThread)->Unit(benchmark::kMillisecond);

void BM_RenderClip(benchmark::State& state) {
  const auto name = kt::clipCatalogueNames()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(kt::renderClip(name, 44100));
  state.SetLabel(std::string(name));
}
BENCHMARK(BM_RenderClip)->DenseRange(0, 17)->Unit(benchmark::kMillisecond);

void BM_SpeakFindTheLetterA(benchmark::State& state) {
  kt::FliteSpeech flite;
  flite.synthesise("warm up");  // the voice loads once, on first use
  for (auto _ : state) {
    const kt::SpeechPcm pcm = flite.synthesise("Find the letter A");
    benchmark::DoNotOptimize(kt::resampleS16(pcm.samples.data(), pcm.samples.size(), pcm.rate, 44100, 2, 1));
  }
}
BENCHMARK(BM_SpeakFindTheLetterA)->Unit(benchmark::kMillisecond);

void BM_FirstPromptWithVoiceLoad(benchmark::State& state) {
  for (auto _ : state) {
    kt::FliteSpeech flite;
    benchmark::DoNotOptimize(flite.synthesise("Find the letter A"));
  }
}
BENCHMARK(BM_FirstPromptWithVoiceLoad)->Unit(benchmark::kMillisecond);

// The whole start-up as the game sees it: device (dummy), channels, clips, worker.
// Closing (which joins SDL's audio thread) is left out of the timing.
void BM_OpenMixerAudio(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    auto audio = kt::MixerAudio::open(nullptr);
    benchmark::DoNotOptimize(audio.get());
    state.PauseTiming();
    state.counters["clips_ms"] = audio->clipGenerationMs();
    audio.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMixerAudio)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

/*
 * Turns Flite's speech into mixer-ready samples at one peak level, and measures loudness for float
 * and 16-bit audio through one shared template.
 */
#include "platform/audio/levels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/pcm.h"

namespace kt {

namespace {

template <class T>
double meanSquareDbfs(std::span<const T> samples, double fullScale) {
  if (samples.empty()) return -std::numeric_limits<double>::infinity();
  double sum = 0;
  for (T s : samples) {
    const double v = static_cast<double>(s) / fullScale;
    sum += v * v;
  }
  const double mean = sum / static_cast<double>(samples.size());
  // Ten times the log of the mean square equals twenty times the log of the RMS: a mean of 0.25
  // gives about -6 dB.
  return mean > 0 ? 10 * std::log10(mean) : -std::numeric_limits<double>::infinity();
}

}  // namespace

std::vector<std::int16_t> levelSpeech(const SpeechPcm& pcm, int rate, int channels) {
  if (pcm.samples.empty()) return {};
  int top = 1;
  for (std::int16_t s : pcm.samples) top = std::max(top, std::abs(static_cast<int>(s)));
  // A peak of 13107 gives a gain of 2; one of 5000 would need 5.24 and is held at 4.
  const float gain = std::min(kMaxSpeechGain, kSpeechPeak * 32767.f / static_cast<float>(top));
  return resampleS16(pcm.samples.data(), pcm.samples.size(), pcm.rate, rate, channels, gain);
}

double rmsDbfs(std::span<const std::int16_t> samples) { return meanSquareDbfs(samples, 32768.0); }

double rmsDbfs(std::span<const float> samples) { return meanSquareDbfs(samples, 1.0); }

float gainOfDb(float db) { return std::pow(10.f, db / 20.f); }

}  // namespace kt

/*
 * Both conversions finish in the same float-to-integer step, so clipping and rounding match, and
 * both write one mono sample to each channel of its frame. The resampler first reads between two
 * neighbouring inputs at a fractional position.
 */
#include "platform/audio/pcm.h"

#include <algorithm>
#include <cmath>

namespace kt {

namespace {

// The clamp must come before the cast, because casting an out-of-range float to an integer is
// undefined. The result stays within -32767..32767.
std::int16_t toS16(float v) {
  const float scaled = std::clamp(v, -1.f, 1.f) * 32767.f;
  return static_cast<std::int16_t>(scaled + (scaled >= 0 ? 0.5f : -0.5f));  // rounds half away
}

}  // namespace

std::vector<std::int16_t> toS16Interleaved(const std::vector<float>& mono, int channels) {
  const auto ch = static_cast<std::size_t>(std::max(1, channels));
  std::vector<std::int16_t> out(mono.size() * ch);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    const std::int16_t v = toS16(mono[i]);
    for (std::size_t c = 0; c < ch; ++c) out[i * ch + c] = v;
  }
  return out;
}

std::vector<std::int16_t> resampleS16(const std::int16_t* in, std::size_t count, int inRate,
                                      int outRate, int outChannels, float gain) {
  if (in == nullptr || count == 0 || inRate <= 0 || outRate <= 0) return {};
  const auto ch = static_cast<std::size_t>(std::max(1, outChannels));
  const double step = static_cast<double>(inRate) / outRate;
  const auto frames = static_cast<std::size_t>(static_cast<double>(count) / step);
  std::vector<std::int16_t> out(frames * ch);
  for (std::size_t i = 0; i < frames; ++i) {
    const double pos = static_cast<double>(i) * step;
    const auto a = static_cast<std::size_t>(pos);
    // The last input has no right-hand neighbour, so it is held. Three samples going from 1 Hz to
    // 2 Hz give six frames, and frame 5 at position 2.5 blends sample 2 with itself.
    const std::size_t b = std::min(a + 1, count - 1);
    const double frac = pos - static_cast<double>(a);
    const double v = (in[a] * (1.0 - frac) + in[b] * frac) * gain / 32768.0;
    const std::int16_t s = toS16(static_cast<float>(v));
    for (std::size_t c = 0; c < ch; ++c) out[i * ch + c] = s;
  }
  return out;
}

}  // namespace kt

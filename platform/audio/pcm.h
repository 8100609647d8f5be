#pragma once
// Conversions into the mixer's sample format: signed 16-bit, interleaved channels.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kt {

// Mono float (-1..1) to 16-bit with the same sample on every channel; out-of-range values clip.
std::vector<std::int16_t> toS16Interleaved(const std::vector<float>& mono, int channels);

// Mono 16-bit at `inRate` to `outRate` with `outChannels` copies, scaled by `gain`
// (linear interpolation; speech needs no more).
std::vector<std::int16_t> resampleS16(const std::int16_t* in, std::size_t count, int inRate,
                                      int outRate, int outChannels, float gain);

}  // namespace kt

#pragma once
// How loud the spoken prompts and the background music play, set against each other: every
// prompt is brought to one peak, and the music loops to one loudness about 10 dB under a
// spoken sentence, so a child hears both and the words stand out.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/flite_speech.h"

namespace kt {

// Speech is brought to this peak whatever Flite's level (full scale = 1).
inline constexpr float kSpeechPeak = 0.8f;
// Never more than this much louder than Flite made it, so near-silent text stays quiet.
inline constexpr float kMaxSpeechGain = 4;
// The music loops' loudness, RMS in dB below full scale. A sentence brought to kSpeechPeak
// measures about -14 dBFS.
inline constexpr float kMusicRmsDbfs = -24.5f;

// Flite's PCM at the mixer's rate and channel count, levelled to kSpeechPeak.
std::vector<std::int16_t> levelSpeech(const SpeechPcm& pcm, int rate, int channels);

// RMS of 16-bit samples in dB below full scale (-inf for silence or nothing).
double rmsDbfs(std::span<const std::int16_t> samples);
// The same for float samples (full scale = 1).
double rmsDbfs(std::span<const float> samples);

// Linear gain of a level in dB.
float gainOfDb(float db);

}  // namespace kt

#include "platform/audio/flite_speech.h"

#include <flite/flite.h>

#include <algorithm>
#include <cctype>
#include <mutex>

extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
void unregister_cmu_us_slt(cst_voice* v);
}

namespace kt {

namespace {

// Flite's lexicon, voice list and feature tables are shared by the whole process.
std::mutex& fliteMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

FliteSpeech::~FliteSpeech() {
  if (voice_ == nullptr) return;
  std::lock_guard lock(fliteMutex());
  unregister_cmu_us_slt(voice_);
}

std::string cleanSpeechText(const std::string& text) {
  std::string out;
  out.reserve(std::min(text.size(), FliteSpeech::kMaxChars));
  for (char c : text) {
    if (out.size() == FliteSpeech::kMaxChars) break;
    const auto u = static_cast<unsigned char>(c);
    // Flite reads only English text; other bytes (emoji, control codes) would come out as noise.
    out.push_back(u >= 0x20 && u < 0x7f ? c : ' ');
  }
  return out;
}

SpeechPcm FliteSpeech::synthesise(const std::string& text) {
  const std::string clean = cleanSpeechText(text);
  if (std::none_of(clean.begin(), clean.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
    return {};
  std::lock_guard lock(fliteMutex());
  if (voice_ == nullptr) {
    flite_init();
    voice_ = register_cmu_us_slt(nullptr);
    if (voice_ == nullptr) return {};
    // A touch slower than the default suits young listeners.
    feat_set_float(voice_->features, "duration_stretch", 1.1f);
  }
  cst_wave* wave = flite_text_to_wave(clean.c_str(), voice_);
  if (wave == nullptr) return {};
  SpeechPcm pcm;
  pcm.rate = wave->sample_rate;
  if (wave->samples != nullptr && wave->num_samples > 0) {
    const int channels = std::max(1, wave->num_channels);
    pcm.samples.reserve(static_cast<std::size_t>(wave->num_samples));
    for (int i = 0; i < wave->num_samples; ++i) pcm.samples.push_back(wave->samples[i * channels]);
  }
  delete_wave(wave);
  return pcm;
}

}  // namespace kt

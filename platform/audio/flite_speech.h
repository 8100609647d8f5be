#pragma once
// Text to speech with Flite's cmu_us_slt voice. Flite keeps process-wide state, so every
// call into it, from any instance or thread, is serialised.
#include <cstdint>
#include <string>
#include <vector>

struct cst_voice_struct;

namespace kt {

struct SpeechPcm {
  int rate = 0;                      // samples a second
  std::vector<std::int16_t> samples;  // mono
};

class FliteSpeech {
 public:
  FliteSpeech() = default;
  ~FliteSpeech();
  FliteSpeech(const FliteSpeech&) = delete;
  FliteSpeech& operator=(const FliteSpeech&) = delete;

  // Speaks `text` into PCM; empty for text with nothing to say. The voice loads on first use.
  SpeechPcm synthesise(const std::string& text);

  // Longest text spoken; the rest is cut so one prompt never holds the worker for long.
  static constexpr std::size_t kMaxChars = 400;

 private:
  cst_voice_struct* voice_ = nullptr;
};

// Keeps printable characters, turns control characters into spaces and cuts to kMaxChars.
std::string cleanSpeechText(const std::string& text);

}  // namespace kt

#pragma once
// Opening and closing SDL audio with the mixer on top. When the chosen driver cannot start or
// has no device, the dummy driver takes over so the game runs silently.
#include <functional>
#include <optional>
#include <string>

namespace kt {

struct MixerFormat {
  int rate = 0;
  int channels = 0;     // interleaved signed 16-bit samples
  bool dummy = false;   // running on the dummy driver (nothing is heard)
};

// Writes one log line when it falls back. Empty only when not even the dummy driver opens.
std::optional<MixerFormat> openMixerDevice(const std::function<void(const std::string&)>& log);
void closeMixerDevice();

}  // namespace kt

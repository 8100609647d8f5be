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

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
#else
inline constexpr bool kSanitizerBuild = false;
#endif

// Writes one log line when it falls back. Empty only when not even the dummy driver opens.
// A sanitizer build always plays on the dummy driver (one log line when the environment asked
// for another): SDL's sound back ends start D-Bus, which may fork while the sanitizer's
// allocator is locked, and the start then hangs before its window.
std::optional<MixerFormat> openMixerDevice(const std::function<void(const std::string&)>& log);
void closeMixerDevice();

}  // namespace kt

#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>

namespace kt {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for taps to feel instant

bool tryOpen(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // No format changes allowed: SDL converts for the device, so clips can be made in one format.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::optional<MixerFormat> openMixerDevice(const std::function<void(const std::string&)>& log) {
  std::string error;
  bool ok = false;
  bool fellBack = false;
  if (kSanitizerBuild) {
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    if (log && asked != nullptr && std::strcmp(asked, "dummy") != 0) {
      log(std::string("audio: a sanitizer build plays on the dummy driver, not ") + asked);
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ok = tryOpen(error);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok && log) log("audio: could not open the dummy driver (" + error + "); sound is off");
    if (!ok) return std::nullopt;
    return MixerFormat{kRate, kChannels, true};
  }
  ok = tryOpen(error);
  if (!ok) {
    // Override, not default: the hint must win over an SDL_AUDIODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyError;
    ok = tryOpen(dummyError);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    fellBack = true;
    if (log) {
      log(ok ? "audio: could not open the sound device (" + error + "); running silently on the dummy driver"
             : "audio: could not open the sound device (" + error + ") nor the dummy driver (" +
                   dummyError + "); sound is off");
    }
  }
  if (!ok) return std::nullopt;
  // The mixer was opened allowing no changes, so it runs exactly at the format asked for.
  const char* driver = SDL_GetCurrentAudioDriver();
  return MixerFormat{kRate, kChannels, fellBack || (driver != nullptr && std::strcmp(driver, "dummy") == 0)};
}

void closeMixerDevice() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace kt

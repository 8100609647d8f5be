#pragma once
// The parent's sound switch is kept in the preference "Sound" (1 = all sound off); the engine
// applies it to the master mute when it starts, so a muted game stays muted after a restart.
namespace kt {

class Engine;

inline constexpr const char* kStoredMuteKey = "Sound";

// Sets the master mute from the stored switch: on for any non-zero value.
void applyStoredMute(Engine& engine);

}  // namespace kt

#pragma once
namespace kt {
class Engine;
// Registers every screen of the game under its scene name, and the class-wide values the
// scripted mode can read.
void registerGameScenes(Engine& engine);
// The scene the game opens with.
inline constexpr const char* kFirstScene = "Splash";
}  // namespace kt

#pragma once
#include <string>

namespace kt {
class Engine;
// Registers every screen of the game under its scene name, and the class-wide values the
// scripted mode can read. False, with `error` naming it, when a scene name is taken twice
// (letter case ignored, as scene names are matched).
bool registerGameScenes(Engine& engine, std::string* error = nullptr);
// The scene the game opens with.
inline constexpr const char* kFirstScene = "Splash";
}  // namespace kt

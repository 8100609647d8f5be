#pragma once
// The kit's own scenes, for development and showing what the kit does.
namespace kt {
class Engine;
namespace scenes {
inline constexpr const char* kTestTrack = "TestTrack";
}
void registerKitScenes(Engine& engine);
}  // namespace kt

#pragma once
// The outdoor games' scenes, registered by name.
namespace kt {
class Engine;
void registerOutdoorScenes(Engine& engine);
}  // namespace kt

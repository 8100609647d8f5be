#pragma once
// The bicycle ride's scene, registered by name.
namespace kt {
class Engine;
void registerBicycleScenes(Engine& engine);
}  // namespace kt

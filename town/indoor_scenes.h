#pragma once
// The video centre and the indoor games hub, registered with the engine.
namespace kt {

class Engine;

void registerIndoorScenes(Engine& engine);

}  // namespace kt

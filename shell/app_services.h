#pragma once
// The app-wide objects, made by the application before its first scene, whichever scene that
// is: the save manager (its record starts as the starting record) and the ad service. Both
// live across scene loads; a copy that a scene builds later removes itself.
namespace kt {

class Engine;

void createAppServices(Engine& engine);

}  // namespace kt

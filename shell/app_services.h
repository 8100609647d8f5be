#pragma once
// The app-wide objects, made by the application before its first scene, whichever scene that
// is: the save manager (its record starts as the starting record) and the ad service. Both
// live across scene loads; a copy that a scene builds later removes itself.
#include <memory>

#include "ads/ad_network.h"

namespace kt {

class Engine;

// Without a `network`, the ad service uses its default (the house ads).
void createAppServices(Engine& engine, std::unique_ptr<AdNetwork> network = nullptr);

}  // namespace kt

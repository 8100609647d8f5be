#pragma once
#include "platform/core/scene.h"

namespace kt {

// "GamePlay": picture matching.
void buildMatchingScene(Scene& s);

}  // namespace kt

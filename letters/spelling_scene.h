#pragma once
#include "platform/core/scene.h"

namespace kt {

// "GamePlay 1": the spelling game.
void buildSpellingScene(Scene& s);

}  // namespace kt

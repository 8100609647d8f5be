#pragma once
#include "numbers/jigsaw/jigsaw_pictures.h"
#include "platform/core/engine.h"

namespace kt {

// "JigsawMainMenu" and one board a difficulty ("GamePlayEasy", "GamePlayMedium",
// "GamePlayHard"), with the pictures registered by path.
void registerJigsawScenes(Engine& e);
void buildJigsawMenu(Scene& s);
void buildJigsawBoard(Scene& s, const jigsaw::Difficulty& d);

}  // namespace kt

#pragma once
// The balloon and ball scenes: "CountingGamePlay" (balloon counting), "CountingGamePlay1"
// (number balls), "CountingGamePlay2" (letter balloons), "CountingGamePlay3" (letter balls).
#include <vector>

#include "platform/core/resources.h"

namespace kt {

class Engine;
class GameObject;
class Scene;

void registerCountingScenes(Engine& e);

void buildCountingGamePlay(Scene& s);
void buildCountingGamePlay1(Scene& s);
void buildCountingGamePlay2(Scene& s);
void buildCountingGamePlay3(Scene& s);

// Shared by the scenes.
std::vector<Sprite> balloonColours();
GameObject& buildCollector(Scene& s, int check);
GameObject& buildHelicopter(Scene& s);

}  // namespace kt

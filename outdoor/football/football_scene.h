#pragma once
// The "FootBallGamePlay" scene: the pitch and goal, the keeper with its three cameras, the
// balls, the celebrating players, the end scenes and the screen's panels.
namespace kt {

class Engine;
class Scene;

void buildFootBallGamePlay(Scene& s);
void registerFootballScenes(Engine& e);

}  // namespace kt

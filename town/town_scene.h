#pragma once
// The town scene "DrivingGamePlay": the toy town, its drive, the sports ground.
namespace kt {

class Scene;

void buildDrivingGamePlay(Scene& s);

}  // namespace kt

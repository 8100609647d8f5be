#pragma once
// The podium both races end on: three steps (1st in the middle, highest), a celebration
// effect, a camera of its own, and three figures, one for each participant, standing on the
// places for 1st, 2nd and 3rd when the scene starts. At the end each figure goes to the place
// of its position and waves ("haveToWave", 1st), claps ("nowClap", 2nd) or hangs its head
// ("isSad", any other place). Two participants level on progress share a place and a pose.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/world/figure.h"

namespace kt::outdoor {

struct PodiumSetup {
  Vec3 at{};          // the middle of the 1st step, on the ground
  float yawDeg = 0;   // the way the figures face
  std::array<FigureLook, 3> looks{};  // of the figures for participant 0, 1, 2
};

struct Podium {
  GameObject* winnerPoint = nullptr;  // the podium area, hidden; child 0 the effect, child 1 the camera
  std::vector<GameObject*> players;   // the figures, participant 0, 1, 2, on places 1st, 2nd, 3rd
};

Podium buildPodium(Scene& s, const PodiumSetup& setup);

// The animation bool of a podium place.
const char* podiumAnimation(int place);

// Each figure i to places[position i - 1] with its place's animation; a position outside 1..3
// counts as the last place.
void placeOnPodium(std::span<const Handle<GameObject>> figures, std::span<const Vec3> places,
                   std::span<const int> positions);

}  // namespace kt::outdoor

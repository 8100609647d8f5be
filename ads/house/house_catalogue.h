#pragma once
// What the house ads advertise: the games of this app, and of those only the ones this build
// holds (a story whose scene is not registered is never shown).
#include <array>

#include "shell/scene_names.h"

namespace kt::house {

struct Story {
  const char* picture;
  const char* line;
  const char* scene = nullptr;  // the game's first scene
};

inline constexpr std::array<Story, 8> kStories{{
    {"🧩", "Try the jigsaw!", scenes::kJigsawMainMenu},
    {"🎈", "Pop the number balloons!", scenes::kCountingGamePlay},
    {"🏎️", "Race the karts!", scenes::kKartDrive},
    {"✏️", "Trace the letters!", scenes::kAlphaMainMenu},
    {"⚽", "Score a penalty!", scenes::kFootBallGamePlay},
    {"🚲", "Ride the bicycle!", scenes::kBicycleRiding},
    {"🔤", "Spell a word!", scenes::kSpelling},
    {"🖼️", "Match the pictures!", scenes::kPictureMatching},
}};

// When the build holds none of the games above: the app itself.
inline constexpr Story kWholeApp{"🚗", "Come and play in Kids Town!"};

// Story `i` of the table, or the whole app for any other number.
inline const Story& storyAt(int i) {
  return i >= 0 && i < static_cast<int>(kStories.size()) ? kStories[static_cast<std::size_t>(i)] : kWholeApp;
}

}  // namespace kt::house

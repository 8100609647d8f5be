#pragma once
// What the house ads advertise: the games of this app, nothing outside it.
#include <array>

namespace kt::house {

struct Story {
  const char* picture;
  const char* line;
};

inline constexpr std::array<Story, 8> kStories{{
    {"🧩", "Try the jigsaw!"},
    {"🎈", "Pop the number balloons!"},
    {"🏎️", "Race the karts!"},
    {"✏️", "Trace the letters!"},
    {"⚽", "Score a penalty!"},
    {"🚲", "Ride the bicycle!"},
    {"🔤", "Spell a word!"},
    {"🖼️", "Match the pictures!"},
}};

}  // namespace kt::house

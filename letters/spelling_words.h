#pragma once
// The 26 words of the spelling game, by word number, with their pictures: emoji of the colour
// font, and clip art drawn in the build where no emoji exists (Xylophone; musical notes stand in
// when that file is missing).
#include <array>

namespace kt::spelling {

struct Word {
  const char* word;
  const char* picture;
  const char* file = nullptr;  // a picture file of the build, in place of the emoji
};

inline constexpr std::array<Word, 26> kWords{{
    {"Apple", "🍎"},  {"Ball", "⚽"},   {"Cat", "🐱"},      {"Dog", "🐶"},       {"Egg", "🥚"},   {"Fish", "🐟"},
    {"Grapes", "🍇"}, {"Hat", "👒"},    {"Island", "🏝"},   {"Juice", "🧃"},     {"Kite", "🪁"},  {"Lion", "🦁"},
    {"Moon", "🌙"},   {"Nest", "🪺"},   {"Owl", "🦉"},      {"Pig", "🐷"},       {"Queen", "👸"}, {"Rabbit", "🐰"},
    {"Sun", "☀"},     {"Tree", "🌳"},   {"Umbrella", "☂"},  {"Van", "🚐"},       {"Whale", "🐳"}, {"Xylophone", "🎶", "xylophone.png"},
    {"Yarn", "🧶"},   {"Zebra", "🦓"},
}};

inline constexpr std::size_t kLongestWord = 9;

}  // namespace kt::spelling

#pragma once
// The 26 words of the spelling game, by word number, with their pictures (emoji of the colour
// font; Xylophone has none and stands on musical notes until its clip art is rendered).
#include <array>

namespace kt::spelling {

struct Word {
  const char* word;
  const char* picture;
};

inline constexpr std::array<Word, 26> kWords{{
    {"Apple", "🍎"},  {"Ball", "⚽"},   {"Cat", "🐱"},      {"Dog", "🐶"},       {"Egg", "🥚"},   {"Fish", "🐟"},
    {"Grapes", "🍇"}, {"Hat", "👒"},    {"Island", "🏝"},   {"Juice", "🧃"},     {"Kite", "🪁"},  {"Lion", "🦁"},
    {"Moon", "🌙"},   {"Nest", "🪺"},   {"Owl", "🦉"},      {"Pig", "🐷"},       {"Queen", "👸"}, {"Rabbit", "🐰"},
    {"Sun", "☀"},     {"Tree", "🌳"},   {"Umbrella", "☂"},  {"Van", "🚐"},       {"Whale", "🐳"}, {"Xylophone", "🎶"},
    {"Yarn", "🧶"},   {"Zebra", "🦓"},
}};

inline constexpr std::size_t kLongestWord = 9;

}  // namespace kt::spelling

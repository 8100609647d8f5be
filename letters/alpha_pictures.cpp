/*
 * Holds the fixed table of words and pictures behind the letter lessons and turns an entry into a
 * sprite. Positions in this table are shared knowledge: the menu computes them, the preferences
 * store them, and the introduction and the picture choice index their own sprite lists with them.
 */
#include "letters/alpha_pictures.h"

namespace kt::letters {

// The table is built on the first call and then lives to the end of the program, so callers may
// keep the reference. Its 26 rows of three give 78 entries, and the count per row must not change:
// a fourth word for A would move Ball from position 3 to 4, and the B button would then open on
// that extra word. Each word must begin with its capital letter, because the screens cut the
// letter they show from the first character.
const std::vector<LessonPicture>& lessonPictures() {
  // Xylophone has no emoji; the musical score stands in for its clip art.
  static const std::vector<LessonPicture> kPictures = {
      {"Apple", "\U0001F34E"},     {"Ant", "\U0001F41C"},        {"Airplane", "\u2708\uFE0F"},
      {"Ball", "\u26BD"},          {"Banana", "\U0001F34C"},     {"Butterfly", "\U0001F98B"},
      {"Cat", "\U0001F431"},       {"Car", "\U0001F697"},        {"Cake", "\U0001F382"},
      {"Dog", "\U0001F436"},       {"Duck", "\U0001F986"},       {"Drum", "\U0001F941"},
      {"Elephant", "\U0001F418"},  {"Egg", "\U0001F95A"},        {"Ear", "\U0001F442"},
      {"Fish", "\U0001F41F"},      {"Frog", "\U0001F438"},       {"Flower", "\U0001F33C"},
      {"Grapes", "\U0001F347"},    {"Giraffe", "\U0001F992"},    {"Guitar", "\U0001F3B8"},
      {"House", "\U0001F3E0"},     {"Horse", "\U0001F40E"},      {"Hat", "\U0001F452"},
      {"Ice cream", "\U0001F366"}, {"Island", "\U0001F3DD"},     {"Ice skate", "\u26F8"},
      {"Jellyfish", "\U0001FABC"}, {"Juice", "\U0001F9C3"},      {"Jeans", "\U0001F456"},
      {"Kite", "\U0001FA81"},      {"Key", "\U0001F511"},        {"Kangaroo", "\U0001F998"},
      {"Lion", "\U0001F981"},      {"Lemon", "\U0001F34B"},      {"Ladybug", "\U0001F41E"},
      {"Monkey", "\U0001F412"},    {"Moon", "\U0001F319"},       {"Mouse", "\U0001F42D"},
      {"Nest", "\U0001FABA"},      {"Nose", "\U0001F443"},       {"Nut", "\U0001F95C"},
      {"Orange", "\U0001F34A"},    {"Owl", "\U0001F989"},        {"Octopus", "\U0001F419"},
      {"Pig", "\U0001F437"},       {"Penguin", "\U0001F427"},    {"Pizza", "\U0001F355"},
      {"Queen", "\U0001F478"},     {"Question mark", "\u2753"},  {"Quiet", "\U0001F92B"},
      {"Rabbit", "\U0001F430"},    {"Rainbow", "\U0001F308"},    {"Rocket", "\U0001F680"},
      {"Sun", "\u2600"},           {"Star", "\u2B50"},           {"Strawberry", "\U0001F353"},
      {"Tree", "\U0001F333"},      {"Train", "\U0001F682"},      {"Turtle", "\U0001F422"},
      {"Umbrella", "\u2602"},      {"Unicorn", "\U0001F984"},    {"UFO", "\U0001F6F8"},
      {"Violin", "\U0001F3BB"},    {"Van", "\U0001F690"},        {"Volcano", "\U0001F30B"},
      {"Watermelon", "\U0001F349"}, {"Whale", "\U0001F433"},     {"Watch", "\u231A"},
      {"X-ray", "\U0001FA7B"},     {"Xylophone", "\U0001F3BC"},  {"X mark", "\u274C"},
      {"Yo-yo", "\U0001FA80"},     {"Yarn", "\U0001F9F6"},       {"Yacht", "\u26F5"},
      {"Zebra", "\U0001F993"},     {"Zipper", "\U0001F910"},     {"Zero", "0\uFE0F\u20E3"},
  };
  return kPictures;
}

// The word travels with the picture because the introduction speaks the sprite's name and both
// lesson screens derive their letter from it.
Sprite spriteOf(const LessonPicture& p) { return {p.name, p.emoji, "", {}}; }

}  // namespace kt::letters

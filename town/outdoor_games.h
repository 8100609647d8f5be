#pragma once
// The outdoor games of the sports ground, one row each: everything the town knows of a game.
#include <string_view>

#include "progress/player_data.h"
#include "shell/scene_names.h"
#include "town/town_map.h"

namespace kt {

struct OutdoorGame {
  const char* scene;
  const char* zone;     // tag of its entry zone, also in its zone's and sign's names
  int page;             // its page of the play panel
  const char* title;    // the page's title
  const char* picture;  // on the page and on the sign
  const char* line;     // the page's one sentence
  const char* prompt;   // spoken when the page opens
  int entry;            // its progress entry, or -1: always open
  int price;            // coins to unlock it
  unsigned color;       // of its zone and sign
  town::P2 at;          // its zone on the ground
};

// The prices make a few minutes of the free games buy the football, an afternoon all three.
inline constexpr OutdoorGame kOutdoorGames[] = {
    {scenes::kBicycleRiding, "cycle", 1, "Bicycle ride", "🚲", "Ride your bike along the path.",
     "Bicycle ride! Ride your bike along the path.", level::kBicycle, 800, 0x4d9de0, {57, 28}},
    {scenes::kKartDrive, "kart", 2, "Kart race", "🏎️", "Race the karts to the finish.",
     "Kart race! Race the karts to the finish.", level::kKart, 500, 0xff6f91, {65, 28}},
    {scenes::kRunRace, "run", 3, "Running race", "🏃", "Run as fast as you can.", "Running race! Run as fast as you can.",
     -1, 0, 0xffc83d, {73, 28}},
    {scenes::kFootBallGamePlay, "football", 4, "Football", "⚽", "Kick the ball into the goal.",
     "Football! Kick the ball into the goal.", level::kFootball, 300, 0x2fb67c, {81, 28}},
};

// The guarded games' lock icons and prices are indexed from the first guarded entry.
inline constexpr int kFirstGuardedEntry = static_cast<int>(level::kFootball);
inline constexpr int kGuardedGames = 3;

inline const OutdoorGame* outdoorGame(std::string_view scene) {
  for (const OutdoorGame& g : kOutdoorGames)
    if (scene == g.scene) return &g;
  return nullptr;
}

inline const OutdoorGame* outdoorGameOfZone(std::string_view tag) {
  for (const OutdoorGame& g : kOutdoorGames)
    if (tag == g.zone) return &g;
  return nullptr;
}

}  // namespace kt

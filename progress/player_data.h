#pragma once
// The saved record of coin-bought levels, as the screens see it.
#include <cstddef>
#include <utility>
#include <vector>

#include "progress/save_record.h"

namespace kt {

struct LevelsData {
  bool islevelUnlocked = false;
  bool operator==(const LevelsData&) const = default;
};

// Fixed positions of the coin-locked levels in `levels`.
namespace level {
inline constexpr std::size_t kCounting = 0, kPictureMatching = 1, kAlphabet = 2, kNumberBall = 3,
                             kLetterBalloon = 4, kJigsaw = 5, kLetterBall = 6, kFootball = 7, kKart = 8,
                             kBicycle = 9;
inline constexpr std::size_t kCount = 10;
}  // namespace level

struct PlayerData {
  std::vector<LevelsData> levels;

  bool isUnlocked(std::size_t i) const { return i < levels.size() && levels[i].islevelUnlocked; }
  bool operator==(const PlayerData&) const = default;

  // A loaded record, ready for the screens, which index the list directly: a null or short
  // list grows to every coin-locked level, the missing ones locked. Longer lists stay whole.
  static PlayerData fromRecord(const SaveRecord& r) {
    PlayerData d;
    if (r.levels) for (bool b : *r.levels) d.levels.push_back({b});
    if (d.levels.size() < level::kCount) d.levels.resize(level::kCount);
    return d;
  }
  // One digit per level, 1 unlocked, as the save tool prints a record.
  std::string digits() const {
    std::string s;
    for (const LevelsData& l : levels) s += l.islevelUnlocked ? '1' : '0';
    return s;
  }
  // Always the list as it is now, so an unlock is never lost to a list read as null.
  SaveRecord toRecord() const {
    std::vector<bool> flags;
    flags.reserve(levels.size());
    for (const LevelsData& l : levels) flags.push_back(l.islevelUnlocked);
    return {std::move(flags)};
  }
};

}  // namespace kt

#pragma once
// The saved record of coin-bought levels, as the screens see it.
#include <cstddef>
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
  bool listIsNull = false;  // a file whose list reference is null reads back as such

  bool isUnlocked(std::size_t i) const { return i < levels.size() && levels[i].islevelUnlocked; }
  bool operator==(const PlayerData&) const = default;

  static PlayerData fromRecord(const SaveRecord& r) {
    PlayerData d;
    if (!r.levels) {
      d.listIsNull = true;
      return d;
    }
    for (bool b : *r.levels) d.levels.push_back({b});
    return d;
  }
  SaveRecord toRecord() const {
    if (listIsNull) return {};
    std::vector<bool> flags;
    for (auto& l : levels) flags.push_back(l.islevelUnlocked);
    return {flags};
  }
};

}  // namespace kt

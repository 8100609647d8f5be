#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace kt {

// What the save file keeps: one unlock flag per coin-locked level, in the
// fixed level order. nullopt means the list reference itself is null.
struct SaveRecord {
  std::optional<std::vector<bool>> levels;

  friend bool operator==(const SaveRecord&, const SaveRecord&) = default;
};

// Upper bound on list entries the reader accepts and the writer writes;
// far above any real save, low enough that ids and capacities never overflow.
inline constexpr std::size_t kMaxSaveLevels = std::size_t{1} << 24;

}  // namespace kt

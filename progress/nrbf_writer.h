#pragma once

#include <cstdint>
#include <vector>

#include "progress/save_record.h"

namespace kt {

// Serialises the record as the reference formatter writes a PlayerData whose
// list was filled with Add: capacity 0/4/8/16/..., unused slots as null runs,
// ids PlayerData=1, library=2, list=3, array=4, entries from 5.
// Throws std::length_error above kMaxSaveLevels entries.
std::vector<std::uint8_t> writePlayerData(const SaveRecord& record);

// A stream whose root object is null: a header naming no root, one ObjectNull
// and the end marker. It reads back as no record.
std::vector<std::uint8_t> writeNullRoot();

}  // namespace kt

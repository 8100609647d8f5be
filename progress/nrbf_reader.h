#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "progress/save_record.h"

namespace kt {

// Exactly one of the three is set: the record; nullRoot, for a well-formed
// stream whose root object is null; or an error naming what was found and at
// which byte offset.
struct ReadResult {
  std::optional<SaveRecord> record;
  bool nullRoot = false;
  std::string error;
};

// Strict reader for a PlayerData object stream. Accepts the layouts the
// reference formatter writes and reads for this class shape (any null-run
// form, entries inline or by reference, full records or ClassWithId, any
// version of the game assembly, bytes after MessageEnd, which that formatter
// never looks at). Rejects everything else, including a null entry inside
// the list and a list size larger than its array. A null root is a header
// naming root id 0 or a lone ObjectNull record, with no object in the stream.
// Never throws.
ReadResult readPlayerData(std::span<const std::uint8_t> bytes);

}  // namespace kt

#pragma once
// Reading the values out of a store that cannot be opened for writing.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kt::prefs_detail {

struct ReadableCopy {
  std::optional<std::vector<std::pair<std::string, long long>>> entries;  // none if unreadable
  std::string problem;  // why not; empty when there is no file to read
};

// Opens `file` read-only and lists its entries, never writing to it or moving it. Falls back
// to the main file alone (without its write-ahead log) when the log's index cannot be made,
// as on a full disk. A file that fails its check gives no entries.
ReadableCopy readWhatItCan(const std::filesystem::path& file);

}  // namespace kt::prefs_detail

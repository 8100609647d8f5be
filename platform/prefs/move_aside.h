#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kt::prefs_detail {

// Renames an unusable store (file or directory) to "<file>.corrupt-<unixTime>", adding
// "-1", "-2", ... if that name is taken, and moves its "-wal"/"-shm"/"-journal" companions
// along so a fresh store cannot pick up a stale log. Nothing is deleted or overwritten.
// Returns the new name, or nullopt with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::int64_t unixTime, std::string& error);

}  // namespace kt::prefs_detail

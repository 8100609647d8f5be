#pragma once
// Opening a preference database, in a file or in memory, with its checks.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/sqlite_db.h"
#include "platform/prefs/store_schema.h"

namespace kt::prefs_detail {

inline constexpr int kBusyTimeoutMs = 2000;

enum class OpenFailure {
  None,
  Unusable,     // the file is there but broken or foreign: move it aside and start fresh
  Unavailable,  // nothing wrong with the file itself (missing location, busy, out of memory)
};

struct OpenedStore {
  Db db;
  std::optional<Statements> statements;
  OpenFailure failure = OpenFailure::None;
  std::string problem;  // why it failed, or a warning when it opened without WAL
};

OpenedStore openFileStore(const std::filesystem::path& file);
OpenedStore openMemoryStore();

}  // namespace kt::prefs_detail

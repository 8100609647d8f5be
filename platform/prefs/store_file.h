#pragma once
// Opening a preference database, in a file or in memory, with its checks.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/sqlite_db.h"
#include "platform/prefs/store_schema.h"

namespace kt::prefs_detail {

inline constexpr int kBusyTimeoutMs = 2000;
// The write-ahead log stays within this: past half of it the background thread syncs and
// copies it into the database, and the log starts over at the next pause in the writes; a
// burst with no such pause reaches the bound, where the writer copies the log itself, so that
// its next write starts the log over.
inline constexpr long long kWalBoundBytes = 1 << 20;

enum class OpenFailure {
  None,
  Damaged,      // the bytes are not a usable preference store: move it aside and start fresh
  Unavailable,  // nothing known wrong with the bytes (rights, space, busy, not a file): leave it
};

struct OpenedStore {
  Db db;
  std::optional<Statements> statements;
  OpenFailure failure = OpenFailure::None;
  std::string problem;  // why it failed, or a warning when it opened without WAL
  bool wal = false;     // the file runs with a write-ahead log
  int pageSize = 4096;
};

OpenedStore openFileStore(const std::filesystem::path& file);
OpenedStore openMemoryStore();

// Only these error codes say the bytes themselves are bad; locks, rights, space and I/O errors
// say nothing about the file.
bool meansDamage(int extendedCode);

}  // namespace kt::prefs_detail

#include "platform/prefs/store_file.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace kt::prefs_detail {
namespace {

namespace fs = std::filesystem;

struct Precheck {
  bool existed = false;
  std::optional<std::string> problem;
};

// Checks what is at the path before SQLite touches it: SQLite treats a short file as an empty
// database and would overwrite it, and opening a FIFO would block.
Precheck precheck(const fs::path& file) {
  std::error_code ec;
  const auto status = fs::status(file, ec);
  if (ec) {
    if (ec == std::errc::no_such_file_or_directory) return {};
    return {false, "cannot look at it: " + ec.message()};
  }
  if (fs::is_directory(status)) return {true, "a directory is in its place"};
  if (!fs::is_regular_file(status)) return {true, "it is not a regular file"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {true, "cannot read it"};
  std::array<char, 100> header{};
  in.read(header.data(), header.size());
  const auto got = in.gcount();
  if (got == 0) return {true, std::nullopt};  // an empty file is an empty database
  if (got < static_cast<std::streamsize>(header.size())) {
    return {true, "it is too short to be a database (" + std::to_string(got) + " bytes)"};
  }
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero byte
  if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
    return {true, "it is not a database file"};
  }
  return {true, std::nullopt};
}

bool isBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

OpenedStore failed(OpenedStore store, OpenFailure failure, std::string problem) {
  store.statements.reset();
  store.db.reset();
  store.failure = failure;
  store.problem = std::move(problem);
  return store;
}

// A failure after the file was opened: busy or out of memory says nothing about the file.
OpenedStore failedAfterOpen(OpenedStore store, bool existed, std::string problem) {
  const bool fileAtFault = existed && !isBusy(sqlite3_extended_errcode(store.db.get()));
  return failed(std::move(store), fileAtFault ? OpenFailure::Unusable : OpenFailure::Unavailable,
                std::move(problem));
}

// Returns the first column of the first row of a pragma, or nullopt with `error` set.
std::optional<std::string> pragmaText(sqlite3* db, const char* sql, std::string& error) {
  Stmt stmt = prepare(db, sql, error);
  if (!stmt) return std::nullopt;
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
    error = errorText(db);
    return std::nullopt;
  }
  const auto* text = sqlite3_column_text(stmt.get(), 0);
  return std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
}

OpenedStore prepareAll(OpenedStore store, bool existed) {
  std::string error;
  store.statements = prepareStatements(store.db.get(), error);
  if (!store.statements) return failedAfterOpen(std::move(store), existed, error);
  return store;
}

}  // namespace

OpenedStore openFileStore(const fs::path& file) {
  OpenedStore store;
  const Precheck pre = precheck(file);
  if (pre.problem) {
    return failed(std::move(store), pre.existed ? OpenFailure::Unusable : OpenFailure::Unavailable,
                  *pre.problem);
  }
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                     SQLITE_OPEN_EXRESCODE,
                                 nullptr);
  store.db.reset(raw);
  if (rc != SQLITE_OK) return failedAfterOpen(std::move(store), pre.existed, errorText(raw));
  sqlite3* db = raw;
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db, "main") == 1) {
    return failed(std::move(store), OpenFailure::Unusable, "it is write-protected");
  }

  // Check before changing anything: switching to WAL rewrites the header, and a file we
  // move aside must keep its original bytes.
  std::string error;
  const auto check = pragmaText(db, "PRAGMA quick_check", error);
  if (!check) return failedAfterOpen(std::move(store), pre.existed, error);
  if (*check != "ok") {
    return failed(std::move(store), OpenFailure::Unusable, "it failed the integrity check: " + *check);
  }
  if (const auto problem = ensureLayout(db)) return failedAfterOpen(std::move(store), pre.existed, *problem);

  const auto mode = pragmaText(db, "PRAGMA journal_mode = WAL", error);
  if (!mode) return failedAfterOpen(std::move(store), pre.existed, error);
  if (auto problem = exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;")) {
    return failedAfterOpen(std::move(store), pre.existed, *problem);
  }
  store = prepareAll(std::move(store), pre.existed);
  if (store.failure == OpenFailure::None && *mode != "wal") {
    store.problem = "write-ahead logging is not available here (journal mode " + *mode + ")";
  }
  return store;
}

OpenedStore openMemoryStore() {
  OpenedStore store;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                     SQLITE_OPEN_EXRESCODE,
                                 nullptr);
  store.db.reset(raw);
  if (rc != SQLITE_OK) return failed(std::move(store), OpenFailure::Unavailable, errorText(raw));
  if (const auto problem = ensureLayout(raw)) {
    return failed(std::move(store), OpenFailure::Unavailable, *problem);
  }
  return prepareAll(std::move(store), false);
}

}  // namespace kt::prefs_detail

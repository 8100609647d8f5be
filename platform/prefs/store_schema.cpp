#include "platform/prefs/store_schema.h"

namespace kt::prefs_detail {
namespace {

// Reads a single-integer pragma or count query.
std::optional<long long> queryInt(sqlite3* db, const char* sql, std::string& error) {
  Stmt stmt = prepare(db, sql, error);
  if (!stmt) return std::nullopt;
  if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
    error = errorText(db);
    return std::nullopt;
  }
  return sqlite3_column_int64(stmt.get(), 0);
}

std::optional<LayoutProblem> createLayout(sqlite3* db) {
  // One transaction, so a crash never leaves a half-made layout that would later look foreign;
  // IF NOT EXISTS because a second process may have made it while we waited for the lock.
  static constexpr char kCreate[] =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
      "PRAGMA application_id = 1263816780;"
      "PRAGMA user_version = 1;"
      "COMMIT;";
  static_assert(kApplicationId == 1263816780 && kLayoutVersion == 1);
  if (auto error = exec(db, kCreate)) {
    // Only roll back a transaction we hold, so the connection keeps the failing error code.
    if (sqlite3_get_autocommit(db) == 0) exec(db, "ROLLBACK");
    return LayoutProblem{"cannot create the preferences table: " + *error};
  }
  return std::nullopt;
}

}  // namespace

std::optional<LayoutProblem> ensureLayout(sqlite3* db) {
  std::string error;
  const auto appId = queryInt(db, "PRAGMA application_id", error);
  const auto version = appId ? queryInt(db, "PRAGMA user_version", error) : std::nullopt;
  const auto objects =
      version ? queryInt(db, "SELECT count(*) FROM sqlite_schema", error) : std::nullopt;
  if (!objects) return LayoutProblem{"cannot read its layout: " + error};
  if (*appId == 0 && *version == 0 && *objects == 0) return createLayout(db);
  if (*appId != kApplicationId) return LayoutProblem{"it is a database of another program", true};
  if (*version != kLayoutVersion) {
    return LayoutProblem{"it has an unknown layout version " + std::to_string(*version), true};
  }
  return std::nullopt;
}

std::optional<bool> isOurLayout(sqlite3* db, std::string& error) {
  const auto appId = queryInt(db, "PRAGMA application_id", error);
  const auto version = appId ? queryInt(db, "PRAGMA user_version", error) : std::nullopt;
  if (!version) return std::nullopt;
  return *appId == kApplicationId && *version == kLayoutVersion;
}

std::optional<Statements> prepareStatements(sqlite3* db, std::string& error) {
  Statements s;
  s.get = prepare(db, "SELECT value FROM prefs WHERE key = ?1", error);
  if (s.get) {
    s.set = prepare(db,
                    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                    error);
  }
  if (s.set) s.remove = prepare(db, "DELETE FROM prefs WHERE key = ?1", error);
  if (s.remove) s.removeAll = prepare(db, "DELETE FROM prefs", error);
  if (s.removeAll) s.all = prepare(db, "SELECT key, value FROM prefs ORDER BY key", error);
  if (!s.all) {
    error = "its preferences table does not fit: " + error;
    return std::nullopt;
  }
  return s;
}

}  // namespace kt::prefs_detail

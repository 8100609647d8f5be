/*
 * Converts SQLite's C results into owned strings and handles, so callers test an optional or a
 * null pointer.
 */
#include "platform/prefs/sqlite_db.h"

namespace kt::prefs_detail {

std::string errorText(sqlite3* db) {
  if (db == nullptr) return "out of memory";
  return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) +
         ")";
}

std::optional<std::string> exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return std::nullopt;
  // The message belongs to SQLite's allocator, so it is copied before being freed; without one,
  // the generic text for the code is used.
  std::string text = message != nullptr ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return text + " (code " + std::to_string(rc) + ")";
}

Stmt prepare(sqlite3* db, std::string_view sql, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  // Owned before the check, so both exits release it. SQL holding no statement succeeds with a
  // null handle and counts as failure here.
  Stmt stmt(raw);
  if (rc != SQLITE_OK || !stmt) {
    error = errorText(db);
    return nullptr;
  }
  return stmt;
}

int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  static constexpr char kEmpty[] = "";
  const char* data = text.data() != nullptr ? text.data() : kEmpty;
  // SQLITE_STATIC makes no copy: the caller's text must stay alive until the binding is cleared or
  // replaced.
  return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace kt::prefs_detail

#pragma once
// The table layout of a preference database and the statements the store reuses.
#include <optional>
#include <string>

#include "platform/prefs/sqlite_db.h"

namespace kt::prefs_detail {

// Marks a database as ours ("KTPL"), so another program's file is never adopted.
inline constexpr int kApplicationId = 0x4B54504C;
inline constexpr int kLayoutVersion = 1;

struct Statements {
  Stmt get;        // ?1 key -> value
  Stmt set;        // ?1 key, ?2 value
  Stmt remove;     // ?1 key
  Stmt removeAll;
  Stmt all;        // key, value ordered by key
};

struct LayoutProblem {
  std::string text;
  bool foreign = false;  // the file is a database, but not a preference store we can use
};

// Creates the layout in an empty database or checks an existing one; the problem on failure.
// When not foreign, the connection's error code says what went wrong.
std::optional<LayoutProblem> ensureLayout(sqlite3* db);

// The application id and layout version match ours; nullopt with `error` set if unreadable.
std::optional<bool> isOurLayout(sqlite3* db, std::string& error);

// Prepares the reused statements; nullopt with `error` set if the table does not fit.
std::optional<Statements> prepareStatements(sqlite3* db, std::string& error);

}  // namespace kt::prefs_detail

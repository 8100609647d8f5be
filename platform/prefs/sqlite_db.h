#pragma once
// Thin owning wrappers over the SQLite C handles, shared by the store and its opener.
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kt::prefs_detail {

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// Resets a statement when a call leaves, so no failed step keeps a read transaction open
// (an open one would block the checkpoint).
class StmtUse {
 public:
  explicit StmtUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StmtUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StmtUse(const StmtUse&) = delete;
  StmtUse& operator=(const StmtUse&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

// The connection's last error as "message (code N)".
std::string errorText(sqlite3* db);

// Runs SQL without results; the error text on failure.
std::optional<std::string> exec(sqlite3* db, const char* sql);

// Prepares a statement kept for the life of the connection; null with `error` set on failure.
Stmt prepare(sqlite3* db, std::string_view sql, std::string& error);

// Binds text, never NULL, even for an empty view (whose data() may be null).
int bindText(sqlite3_stmt* stmt, int index, std::string_view text);

}  // namespace kt::prefs_detail

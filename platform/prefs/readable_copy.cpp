/*
 * Lists a store's entries through a read-only connection, for when the normal open has failed.
 * readWhatItCan tries the file with its log first and then the main file alone; each try goes
 * through readWith, which checks integrity and layout before it reads a row. A try yields either
 * the full list or a reason, not a partial list.
 */
#include "platform/prefs/readable_copy.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/prefs/sqlite_db.h"
#include "platform/prefs/store_schema.h"

namespace kt::prefs_detail {
namespace {

namespace fs = std::filesystem;

// "file:" URI of an absolute path; every byte but the plain ones is escaped.
std::string uriOf(const fs::path& file, const char* query) {
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  if (ec) absolute = file;
  std::string uri = "file://";
  for (const char c : absolute.string()) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || c == '/' || c == '.' || c == '-' || c == '_';
    if (plain) {
      uri += c;
    } else {
      // Holds "%", two hex digits and the terminating zero.
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      uri += escape;
    }
  }
  return uri + "?" + query;
}

ReadableCopy readWith(const fs::path& file, const char* query) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(uriOf(file, query).c_str(), &raw,
                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE |
                      SQLITE_OPEN_NOFOLLOW,
                  nullptr);
  // Takes the handle even when the open failed, since SQLite still needs it closed; the failure
  // then shows up in the first prepare.
  Db db(raw);
  ReadableCopy copy;
  std::string error;
  Stmt check = prepare(raw, "PRAGMA quick_check", error);
  if (!check) return {std::nullopt, error};
  if (sqlite3_step(check.get()) != SQLITE_ROW) return {std::nullopt, errorText(raw)};
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (verdict == nullptr || std::string(verdict) != "ok") return {std::nullopt, "it failed the integrity check"};
  // Only the first row was fetched, so the statement is ended here before the next queries run.
  check.reset();
  const auto ours = isOurLayout(raw, error);
  if (!ours) return {std::nullopt, error};
  if (!*ours) return {std::nullopt, "it is not a preference store of this game"};
  Stmt all = prepare(raw, "SELECT key, value FROM prefs ORDER BY key", error);
  if (!all) return {std::nullopt, error};
  std::vector<std::pair<std::string, long long>> entries;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    // May be null for an empty key; the size is then 0.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(all.get(), 0));
    const int size = sqlite3_column_bytes(all.get(), 0);
    entries.emplace_back(std::string(text != nullptr ? text : "", static_cast<std::size_t>(size)),
                         sqlite3_column_int64(all.get(), 1));
  }
  // An error midway also ends the loop, and the rows gathered so far are then dropped.
  if (rc != SQLITE_DONE) return {std::nullopt, errorText(raw)};
  copy.entries = std::move(entries);
  return copy;
}

}  // namespace

ReadableCopy readWhatItCan(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};  // nothing to read; links not followed
  ReadableCopy copy = readWith(file, "mode=ro");
  if (copy.entries) return copy;
  // Without its log's index (no space or no rights to make one), the main file alone still
  // holds everything up to the last clean exit.
  ReadableCopy mainOnly = readWith(file, "mode=ro&immutable=1");
  // When both tries fail, the first one's problem is returned.
  return mainOnly.entries ? std::move(mainOnly) : copy;
}

}  // namespace kt::prefs_detail

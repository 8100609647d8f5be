#include "platform/prefs/store_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kt::prefs_detail {
namespace {

namespace fs = std::filesystem;

struct Precheck {
  bool existed = false;
  OpenFailure failure = OpenFailure::None;
  std::string problem;
};

Precheck unavailable(bool existed, std::string problem) {
  return {existed, OpenFailure::Unavailable, std::move(problem)};
}
Precheck damaged(std::string problem) { return {true, OpenFailure::Damaged, std::move(problem)}; }
Precheck present() { return {true, OpenFailure::None, ""}; }

// The page size in a database header (bytes 16-17, big-endian, 1 meaning 65536); 0 if invalid.
long pageSizeOf(const std::array<unsigned char, 100>& header) {
  const long raw = header[16] << 8 | header[17];
  const long size = raw == 1 ? 65536 : raw;
  const bool powerOfTwo = (size & (size - 1)) == 0;
  return size >= 512 && powerOfTwo ? size : 0;
}

// Checks what is at the path before SQLite touches it: SQLite treats a short file as an empty
// database and would overwrite it, opening a FIFO would block, and a file cut short by a few
// bytes reads back with silently changed values.
Precheck precheck(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return unavailable(false, std::string("cannot look at it: ") + std::strerror(errno));
  }
  // Followed, a link would put the database wherever it points, even where nothing is yet.
  if (S_ISLNK(st.st_mode)) return unavailable(true, "a link is in its place (links are not followed)");
  if (S_ISDIR(st.st_mode)) return unavailable(true, "a directory is in its place");
  if (!S_ISREG(st.st_mode)) return unavailable(true, "it is not a regular file");
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return unavailable(true, std::string("cannot read it: ") + std::strerror(errno));
  std::array<unsigned char, 100> header{};
  std::size_t got = 0;
  int readError = 0;
  while (got < header.size()) {
    const ssize_t n = ::pread(fd, header.data() + got, header.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readError = errno;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  const bool statOk = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (readError != 0) return unavailable(true, std::string("cannot read it: ") + std::strerror(readError));
  if (!statOk || !S_ISREG(st.st_mode)) return unavailable(true, "it changed while being looked at");
  if (got == 0) return present();  // an empty file is an empty database
  if (got < header.size()) {
    return damaged("it is too short to be a database (" + std::to_string(got) + " bytes)");
  }
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero byte
  if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) return damaged("it is not a database file");
  const long pageSize = pageSizeOf(header);
  if (pageSize == 0) return damaged("its header gives no valid page size");
  if (st.st_size % pageSize != 0) {
    return damaged("its size of " + std::to_string(st.st_size) + " bytes is not a whole number of its " +
                   std::to_string(pageSize) + "-byte pages");
  }
  return present();
}

// A start on a write-protected file makes SQLite create the log and its shared-memory index
// with the file's own mode, so read-only. Once the file is writable again, SQLite would open
// them read-only and refuse every write. They are given the file's mode back, or removed when
// they are not ours to change and hold no data (the index is rebuilt from the log; an empty log
// holds nothing).
std::optional<std::string> repairCompanions(const fs::path& file) {
  struct stat db {};
  if (::stat(file.c_str(), &db) != 0 || (db.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0) {
    return std::nullopt;  // the file itself is write-protected: its companions are right as they are
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path companion = file;
    companion += suffix;
    struct stat st {};
    auto writable = [&] { return (st.st_mode & S_IWUSR) != 0 && ::access(companion.c_str(), W_OK) == 0; };
    if (::lstat(companion.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || writable()) continue;
    if (::chmod(companion.c_str(), db.st_mode & 0777) == 0 && ::lstat(companion.c_str(), &st) == 0 && writable()) {
      continue;
    }
    const bool holdsData = std::string_view(suffix) == "-wal" && st.st_size > 0;
    if (!holdsData && (::unlink(companion.c_str()) == 0 || errno == ENOENT)) continue;
    return "its read-only " + std::string(suffix + 1) + " file cannot be made writable" +
           (holdsData ? std::string() : std::string(": ") + std::strerror(errno));
  }
  return std::nullopt;
}

OpenedStore failed(OpenedStore store, OpenFailure failure, std::string problem) {
  store.statements.reset();
  store.db.reset();
  store.failure = failure;
  store.problem = std::move(problem);
  return store;
}

// A failure reported by SQLite: only corruption is the file's fault.
OpenedStore failedAfterOpen(OpenedStore store, bool existed, std::string problem) {
  const bool damage = existed && meansDamage(sqlite3_extended_errcode(store.db.get()));
  return failed(std::move(store), damage ? OpenFailure::Damaged : OpenFailure::Unavailable,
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
  if (store.statements) return store;
  // Our id and version over a table of another shape: the file is not what it claims.
  if ((sqlite3_extended_errcode(store.db.get()) & 0xff) == SQLITE_ERROR && existed) {
    return failed(std::move(store), OpenFailure::Damaged, error);
  }
  return failedAfterOpen(std::move(store), existed, error);
}

}  // namespace

bool meansDamage(int extendedCode) {
  const int primary = extendedCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

OpenedStore openFileStore(const fs::path& file) {
  OpenedStore store;
  const Precheck pre = precheck(file);
  if (pre.failure != OpenFailure::None) return failed(std::move(store), pre.failure, pre.problem);
  if (auto problem = repairCompanions(file)) return failed(std::move(store), OpenFailure::Unavailable, *problem);
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                     SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
  store.db.reset(raw);
  if (rc != SQLITE_OK) return failedAfterOpen(std::move(store), pre.existed, errorText(raw));
  sqlite3* db = raw;
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db, "main") == 1) {
    return failed(std::move(store), OpenFailure::Unavailable, "it is write-protected");
  }

  // Check before changing anything: switching to WAL rewrites the header, and a file we
  // move aside must keep its original bytes.
  std::string error;
  const auto check = pragmaText(db, "PRAGMA quick_check", error);
  if (!check) return failedAfterOpen(std::move(store), pre.existed, error);
  if (*check != "ok") {
    return failed(std::move(store), OpenFailure::Damaged, "it failed the integrity check: " + *check);
  }
  if (const auto problem = ensureLayout(db)) {
    if (problem->foreign) return failed(std::move(store), OpenFailure::Damaged, problem->text);
    return failedAfterOpen(std::move(store), pre.existed, problem->text);
  }

  const auto mode = pragmaText(db, "PRAGMA journal_mode = WAL", error);
  if (!mode) return failedAfterOpen(std::move(store), pre.existed, error);
  // Commits only append to the log; a background thread syncs it (see BackgroundSync).
  // No journal_size_limit: cutting the log back is an ftruncate on the writing thread, several
  // milliseconds for a large log. The file is reused from its start once checkpointed, and
  // removed at a clean exit.
  if (auto problem = exec(db, "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;")) {
    return failedAfterOpen(std::move(store), pre.existed, *problem);
  }
  const auto pageSize = pragmaText(db, "PRAGMA page_size", error);
  if (!pageSize) return failedAfterOpen(std::move(store), pre.existed, error);
  store.pageSize = std::atoi(pageSize->c_str());
  store = prepareAll(std::move(store), pre.existed);
  store.wal = *mode == "wal";
  if (store.failure == OpenFailure::None && !store.wal) {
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
    return failed(std::move(store), OpenFailure::Unavailable, problem->text);
  }
  return prepareAll(std::move(store), false);
}

}  // namespace kt::prefs_detail

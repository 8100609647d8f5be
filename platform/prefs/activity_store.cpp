/*
 * Buffers play events and session seconds in memory and writes them to an SQLite database when
 * flush() runs. Opening tries the file, replaces a damaged one once, and otherwise settles for a
 * database in memory with the same tables. The queries call flush() first, so their answers
 * include what was still queued. On a file store each commit triggers a write-ahead log hook,
 * which hands the log's size to a background thread that does the syncing. Closing runs in a fixed
 * order: flush, hook off, thread stopped, log folded into the file.
 */
#include "platform/prefs/activity_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/prefs/background_sync.h"
#include "platform/prefs/move_aside.h"
#include "platform/prefs/sqlite_db.h"
#include "platform/prefs/store_file.h"

namespace kt {

using namespace prefs_detail;
namespace fs = std::filesystem;

namespace {
constexpr int kActivityAppId = 0x4B544143;  // "KTAC": never adopt another program's file
constexpr int kActivityVersion = 1;
// Run at each open, so every statement has to leave existing tables and rows alone. The indexes
// hold the summed and grouped columns too, so queries such as the seconds of a day need only the
// index.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS sessions(id INTEGER PRIMARY KEY, day INTEGER NOT NULL,"
    " started INTEGER NOT NULL, seconds REAL NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS sessions_day ON sessions(day, seconds);"
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, at INTEGER NOT NULL, day INTEGER NOT NULL,"
    " kind TEXT NOT NULL, detail TEXT NOT NULL, value INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_kind ON events(kind, detail, value, day);";

// Damaged makes ActivityStore::open move the file aside and start a new one; Unavailable leaves
// the file where it is and uses memory for this run.
enum class Outcome { Open, Damaged, Unavailable };

// A file SQLite would take for an empty database, or refuse only at the first read.
bool looksDamaged(const fs::path& file) {
  struct stat st {};
  // A missing or empty file is a normal first start, which SQLite fills in; anything that is not a
  // regular file is left for the open call to judge.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
  std::array<char, 16> magic{};
  std::ifstream in(file, std::ios::binary);
  in.read(magic.data(), magic.size());
  // Sixteen bytes are compared because the header includes the zero that ends the text. 512 is
  // SQLite's smallest page, so a 100-byte file is damaged even with the right first bytes.
  return st.st_size < 512 || !in || std::memcmp(magic.data(), "SQLite format 3", 16) != 0;
}

// First column of the first row as a number, or nullopt when the query fails or has no row. Text
// becomes 1 for "ok" and 0 for anything else, which is how the answer of quick_check fits in.
std::optional<long long> single(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
  Stmt stmt(raw);
  if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
  if (sqlite3_column_type(raw, 0) == SQLITE_TEXT)
    return std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)), "ok") == 0 ? 1 : 0;
  return sqlite3_column_int64(raw, 0);
}
}  // namespace

struct ActivityStore::Impl {
  // Declared first so that it is destroyed last, after the statements and the sync that depend on
  // the database.
  Db db;
  std::string name = "memory";
  ErrorSink errors;
  std::unique_ptr<BackgroundSync> sync;
  // Stays empty for a store in memory; inFile() and the destructor go by that.
  fs::path file;
  // Keeps a failed start of the sync from being tried and reported again at each commit.
  bool syncFailed = false;
  Stmt insertEvent, insertSession, updateSession, played, sumOn, lastDay, clearEvents;
  Stmt letters, words, levels, jigsaws, races, coins, perDay;
  std::vector<ActivityEvent> queued;
  // Row of the running session, 0 until flush() has inserted it.
  long long sessionId = 0;
  int sessionDay = 0;
  std::int64_t sessionStart = 0;
  bool sessionPending = false;  // started, not yet inserted
  double sessionSeconds = 0;
  bool secondsDirty = false;

  void report(const std::string& line) const {
    if (errors) errors(line);
  }

  // Goes from cheap checks to costly ones and writes nothing of its own before the file is known
  // to be new or ours. The name and path are set only on success, so a failed attempt still counts
  // as a store without a file.
  Outcome open(const fs::path& f, std::string& problem) {
    if (looksDamaged(f)) {
      problem = "it is not an activity file";
      return Outcome::Damaged;
    }
    std::error_code ec;
    if (f.has_parent_path()) fs::create_directories(f.parent_path(), ec);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(f.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                       SQLITE_OPEN_EXRESCODE,
                                   nullptr);
    // Taken over before rc is looked at: SQLite usually returns a handle even when opening fails,
    // and failed() reads the error text from it.
    db.reset(raw);
    if (rc != SQLITE_OK) return failed(problem);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    const auto ok = single(raw, "PRAGMA quick_check");
    if (!ok) return failed(problem);
    if (*ok != 1) {
      problem = "it failed the integrity check";
      return Outcome::Damaged;
    }
    const auto appId = single(raw, "PRAGMA application_id");
    const auto tables = single(raw, "SELECT count(*) FROM sqlite_schema");
    if (!appId || !tables) return failed(problem);
    // A new file has no tables and id 0, and passes. Once there is a table, the id must match.
    if (*tables > 0 && *appId != kActivityAppId) {
      problem = "it belongs to another program";
      return Outcome::Damaged;
    }
    // The id is set before the tables are made. If the program stops in between, the next start
    // finds an id without tables and goes on; the other way round it would find tables without the
    // id and reject its own file.
    const std::string setup = std::string("PRAGMA application_id = ") + std::to_string(kActivityAppId) +
                              "; PRAGMA user_version = " + std::to_string(kActivityVersion) + ";" + kSchema +
                              "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;";
    if (auto err = exec(raw, setup.c_str())) {
      problem = *err;
      return meansDamage(sqlite3_extended_errcode(raw)) ? Outcome::Damaged : Outcome::Unavailable;
    }
    if (!prepareAll(problem)) return Outcome::Damaged;  // our id over tables of another shape
    name = f.string();
    file = f;
    return Outcome::Open;
  }

  Outcome failed(std::string& problem) {
    problem = errorText(db.get());
    return meansDamage(sqlite3_extended_errcode(db.get())) ? Outcome::Damaged : Outcome::Unavailable;
  }

  // Without a file there is no id to check and no log to sync. If this fails, the statements are
  // left empty, and the methods that need them test for that.
  bool openMemory() {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db.reset(raw);
    std::string problem;
    return !exec(raw, kSchema) && prepareAll(problem);
  }

  bool prepareAll(std::string& error) {
    sqlite3* d = db.get();
    struct Row { Stmt* stmt; const char* sql; };
    // total() gives 0 where sum() would give NULL for no rows, and coalesce does the same for
    // max() over an empty table. With two arguments max() works row by row: coins of 5, -3 and 2
    // give 7 earned and 3 spent. The constant zeros fill up the four columns that counts() reads.
    const Row rows[] = {
        {&insertEvent, "INSERT INTO events(at, day, kind, detail, value) VALUES(?1, ?2, ?3, ?4, ?5)"},
        {&insertSession, "INSERT INTO sessions(day, started, seconds) VALUES(?1, ?2, ?3)"},
        {&updateSession, "UPDATE sessions SET seconds = ?2 WHERE id = ?1"},
        {&played, "SELECT total(seconds) FROM sessions WHERE day = ?1"},
        {&sumOn, "SELECT total(value) FROM events WHERE kind = ?1 AND day = ?2"},
        {&lastDay, "SELECT max(coalesce((SELECT max(day) FROM sessions), 0), coalesce((SELECT max(day) FROM events), 0))"},
        {&clearEvents, "DELETE FROM events"},
        {&letters, "SELECT DISTINCT value FROM events WHERE kind = 'letter' ORDER BY value"},
        {&words, "SELECT count(*) FROM events WHERE kind = 'word'"},
        {&levels, "SELECT detail, count(*), 0, max(value) FROM events WHERE kind = 'level' GROUP BY detail"},
        {&jigsaws, "SELECT detail, count(DISTINCT value), 0, 0 FROM events WHERE kind = 'jigsaw' GROUP BY detail"},
        {&races, "SELECT detail, count(*), total(value > 0), max(value) FROM events WHERE kind = 'race' GROUP BY detail"},
        {&coins, "SELECT total(max(value, 0)), total(max(-value, 0)) FROM events WHERE kind = 'coins'"},
        {&perDay, "SELECT day, total(seconds) FROM sessions WHERE day > ?1 AND day <= ?2 GROUP BY day"},
    };
    for (const Row& r : rows) {
      *r.stmt = prepare(d, r.sql, error);
      if (!*r.stmt) return false;
    }
    return true;
  }

  // Must come after the setup in open(): SQLite keeps one log hook per connection, and setting
  // wal_autocheckpoint replaces it. The hook keeps this pointer, so the Impl must stay at its
  // address while armed.
  void armSync() {
    sqlite3_wal_hook(db.get(), &Impl::afterCommit, this);
  }

  // Runs inside the commit, on the committing thread. The helper starts at the first commit, so a
  // run that writes nothing has no second connection.
  static int afterCommit(void* context, sqlite3*, const char*, int frames) {
    auto* impl = static_cast<Impl*>(context);
    if (!impl->sync && !impl->syncFailed) {
      std::string error;
      impl->sync = BackgroundSync::start(impl->file, error);
      if (!impl->sync) {
        impl->syncFailed = true;
        impl->report("activity: " + impl->name + ": cannot sync it in the background (" + error + ")");
      }
    }
    // Turns frames into bytes, taking 4096 for a page plus the 24-byte header of each frame: 100
    // frames make 412000 bytes. A returned problem comes from an earlier checkpoint, not from this
    // commit.
    if (impl->sync)
      if (auto problem = impl->sync->committed(static_cast<long long>(frames) * (4096 + 24)))
        impl->report("activity: " + *problem);
    // Any other value would come back to the caller as an error of a commit that has already
    // happened.
    return SQLITE_OK;
  }

  // Accepts a row as well as completion, so it serves both the writes and the queries that yield a
  // single row.
  bool step(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    report("activity: " + name + ": " + errorText(db.get()));
    return false;
  }

  // Expects the columns detail, count, won, best in that order. The schema declares detail NOT
  // NULL, so there is text to build the string from.
  std::vector<ActivitySummary::Count> counts(sqlite3_stmt* s) {
    std::vector<ActivitySummary::Count> out;
    StmtUse use(s);
    while (sqlite3_step(s) == SQLITE_ROW)
      out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int(s, 1),
                     sqlite3_column_int(s, 2), sqlite3_column_int(s, 3)});
    return out;
  }
};

ActivityStore::ActivityStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<ActivityStore> ActivityStore::inMemory() {
  auto impl = std::make_unique<Impl>();
  impl->openMemory();
  return std::unique_ptr<ActivityStore>(new ActivityStore(std::move(impl)));
}

std::unique_ptr<ActivityStore> ActivityStore::open(const fs::path& file, std::int64_t unixNow, ErrorSink errors) {
  auto impl = std::make_unique<Impl>();
  impl->errors = errors;
  std::string problem;
  Outcome out = impl->open(file, problem);
  if (out == Outcome::Damaged) {
    // Replacing the Impl closes the connection to the damaged file before that file is renamed.
    impl = std::make_unique<Impl>();
    impl->errors = errors;
    std::string moveError;
    const auto aside = moveAside(file, unixNow, moveError);
    if (aside) {
      impl->report("activity: " + file.string() + " is damaged (" + problem + "); kept as " + aside->string() +
                   " and started afresh");
      std::string again;
      // One retry only: if the new file fails as well, whatever the reason, the store goes to
      // memory below.
      out = impl->open(file, again);
      if (out != Outcome::Open) problem = again;
    } else {
      problem += "; cannot move it aside: " + moveError;
      out = Outcome::Unavailable;
    }
  }
  if (out != Outcome::Open) {
    impl = std::make_unique<Impl>();
    impl->errors = errors;
    impl->report("activity: cannot use " + file.string() + " (" + problem + "); this run's play is not kept");
    impl->openMemory();
    return std::unique_ptr<ActivityStore>(new ActivityStore(std::move(impl)));
  }
  // Armed only now, so the commits of the setup do not start the helper. Moving the unique_ptr
  // afterwards leaves the Impl at the address the hook holds.
  impl->armSync();
  return std::unique_ptr<ActivityStore>(new ActivityStore(std::move(impl)));
}

ActivityStore::~ActivityStore() {
  flush();
  if (!impl_->db) return;
  // The hook goes first so that no commit can call on the sync while it is torn down. The reset
  // joins the thread, so its connection is closed before the truncating checkpoint, which needs
  // the log to itself.
  sqlite3_wal_hook(impl_->db.get(), nullptr, nullptr);
  impl_->sync.reset();
  if (!impl_->file.empty())
    sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool ActivityStore::inFile() const { return !impl_->file.empty(); }

void ActivityStore::record(ActivityEvent e) { impl_->queued.push_back(std::move(e)); }

void ActivityStore::startSession(int day, std::int64_t unixNow) {
  // Writes the last seconds of the previous session to its own row while sessionId still points
  // there.
  flush();
  impl_->sessionPending = true;
  impl_->sessionDay = day;
  impl_->sessionStart = unixNow;
  impl_->sessionSeconds = 0;
  impl_->sessionId = 0;
}

// Takes the session's total so far, not an increment; a later call before the flush replaces the
// earlier value.
void ActivityStore::setSessionSeconds(double seconds) {
  impl_->sessionSeconds = seconds;
  impl_->secondsDirty = true;
}

void ActivityStore::flush() {
  Impl& m = *impl_;
  if (!m.db || !m.insertEvent) return;
  // Avoids an empty transaction, which matters because every query comes through here.
  if (m.queued.empty() && !m.sessionPending && !m.secondsDirty) return;
  exec(m.db.get(), "BEGIN");
  for (const ActivityEvent& e : m.queued) {
    sqlite3_stmt* s = m.insertEvent.get();
    StmtUse use(s);
    sqlite3_bind_int64(s, 1, e.unixTime);
    sqlite3_bind_int(s, 2, e.day);
    bindText(s, 3, e.kind);
    bindText(s, 4, e.detail);
    sqlite3_bind_int(s, 5, e.value);
    m.step(s);
  }
  // Emptied whether or not each insert worked: a failed one has been reported by step() and is not
  // tried again.
  m.queued.clear();
  // The insert already carries the current seconds, so no update follows. Start, set 12.5 and
  // flush inserts a row with 12.5; set 30 and flush then updates that same row to 30.
  if (m.sessionPending) {
    sqlite3_stmt* s = m.insertSession.get();
    StmtUse use(s);
    sqlite3_bind_int(s, 1, m.sessionDay);
    sqlite3_bind_int64(s, 2, m.sessionStart);
    sqlite3_bind_double(s, 3, m.sessionSeconds);
    if (m.step(s)) m.sessionId = sqlite3_last_insert_rowid(m.db.get());
    m.sessionPending = false;
    m.secondsDirty = false;
  }
  if (m.secondsDirty && m.sessionId != 0) {
    sqlite3_stmt* s = m.updateSession.get();
    StmtUse use(s);
    sqlite3_bind_int64(s, 1, m.sessionId);
    sqlite3_bind_double(s, 2, m.sessionSeconds);
    m.step(s);
  }
  m.secondsDirty = false;
  if (auto err = exec(m.db.get(), "COMMIT")) {
    m.report("activity: " + m.name + ": " + *err);
    // Ends a transaction that a failed commit may have left open, as the next BEGIN would be
    // refused inside it.
    exec(m.db.get(), "ROLLBACK");
  }
}

double ActivityStore::playedOn(int day) {
  flush();
  if (!impl_->played) return 0;
  sqlite3_stmt* s = impl_->played.get();
  StmtUse use(s);
  sqlite3_bind_int(s, 1, day);
  return impl_->step(s) ? sqlite3_column_double(s, 0) : 0;
}

long long ActivityStore::sumOn(std::string_view kind, int day) {
  flush();
  if (!impl_->sumOn) return 0;
  sqlite3_stmt* s = impl_->sumOn.get();
  StmtUse use(s);
  bindText(s, 1, kind);
  sqlite3_bind_int(s, 2, day);
  return impl_->step(s) ? static_cast<long long>(sqlite3_column_double(s, 0)) : 0;
}

int ActivityStore::lastDay() {
  flush();
  if (!impl_->lastDay) return 0;
  StmtUse use(impl_->lastDay.get());
  return impl_->step(use.get()) ? sqlite3_column_int(use.get(), 0) : 0;
}

ActivitySummary ActivityStore::summary(int today, int days) {
  flush();
  ActivitySummary out;
  Impl& m = *impl_;
  // Every day starts at 0, so days without a session need no row; a negative count gives an empty
  // list.
  out.secondsPerDay.assign(static_cast<std::size_t>(std::max(days, 0)), 0.0);
  if (!m.letters) return out;
  {
    StmtUse use(m.letters.get());
    while (sqlite3_step(use.get()) == SQLITE_ROW) out.lettersTraced.push_back(sqlite3_column_int(use.get(), 0));
  }
  {
    StmtUse use(m.words.get());
    if (m.step(use.get())) out.wordsSpelled = sqlite3_column_int(use.get(), 0);
  }
  out.levels = m.counts(m.levels.get());
  out.jigsaws = m.counts(m.jigsaws.get());
  out.races = m.counts(m.races.get());
  {
    StmtUse use(m.coins.get());
    if (m.step(use.get())) {
      out.coinsEarned = static_cast<long long>(sqlite3_column_double(use.get(), 0));
      out.coinsSpent = static_cast<long long>(sqlite3_column_double(use.get(), 1));
    }
  }
  {
    sqlite3_stmt* s = m.perDay.get();
    StmtUse use(s);
    sqlite3_bind_int(s, 1, today - days);
    sqlite3_bind_int(s, 2, today);
    while (sqlite3_step(s) == SQLITE_ROW) {
      // With today 100 and 14 days the query takes days 87 to 100: day 100 lands at 13 and day 87
      // at 13 - 13 = 0.
      const int i = days - 1 - (today - sqlite3_column_int(s, 0));
      if (i >= 0 && i < days) out.secondsPerDay[static_cast<std::size_t>(i)] = sqlite3_column_double(s, 1);
    }
  }
  return out;
}

void ActivityStore::clearEvents() {
  Impl& m = *impl_;
  // Queued events have to go too, or the next flush would bring them back after the delete.
  m.queued.clear();
  if (!m.clearEvents) return;
  StmtUse use(m.clearEvents.get());
  m.step(use.get());
}

}  // namespace kt

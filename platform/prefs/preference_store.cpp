/*
 * Stores integers under text keys in an SQLite file and keeps working, with reads giving their
 * fallback, when no database can be used. Opening has three ways out: the file itself, a new file
 * after the bad one is set aside, or a store in memory, which gets the old values if the file is
 * only unavailable for now. Writes to a file with a write-ahead log trigger a hook that starts and
 * then informs a background sync thread. Errors go to the sink as text and are not returned to the
 * caller.
 */
#include "platform/prefs/preference_store.h"

#include <chrono>
#include <limits>
#include <system_error>

#include "platform/prefs/background_sync.h"
#include "platform/prefs/move_aside.h"
#include "platform/prefs/printable.h"
#include "platform/prefs/readable_copy.h"
#include "platform/prefs/sqlite_db.h"
#include "platform/prefs/store_file.h"
#include "platform/prefs/store_schema.h"

namespace kt {

namespace fs = std::filesystem;
using namespace prefs_detail;

// The log hook holds a plain pointer to this, so it has to stay at one address while the hook is
// set.
struct PreferenceStore::Impl {
  Db db;
  std::optional<Statements> statements;  // destroyed before db
  std::unique_ptr<BackgroundSync> sync;  // file stores with a write-ahead log only
  fs::path syncFile;                     // where the sync starts at the first commit
  bool syncFailed = false;
  // Used to turn a frame count into bytes; makeImpl replaces it with the page size of the opened
  // store.
  int pageSize = 4096;
  ErrorSink errors;
  std::string name;  // quoted file name for messages

  void report(const std::string& line) const {
    if (errors) errors(oneLine(line));
  }
  // Reads the connection's latest error, so call it directly after the failure, before another
  // call on db changes the text.
  void reportStep(const char* action, std::string_view key) const {
    report("prefs: cannot " + std::string(action) + " " + printable(key) + " in " + name + ": " +
           errorText(db.get()));
  }
  void reportSync(std::optional<std::string> problem) const {
    if (problem) report("prefs: " + name + ": " + *problem);
  }
};

namespace {

constexpr char kMemoryNote[] = "using a temporary in-memory store, changes will not be saved";

// Called by SQLite on the main thread after each commit to the file.
int afterCommit(void* context, sqlite3*, const char*, int frames) {
  // The same pointer that startSync registered.
  auto* impl = static_cast<PreferenceStore::Impl*>(context);
  // Started by the first write rather than at open: start-up does not wait for a second
  // connection and a thread that a run without writes never needs.
  if (!impl->sync && !impl->syncFailed) {
    std::string error;
    impl->sync = BackgroundSync::start(impl->syncFile, error);
    if (!impl->sync) {
      impl->syncFailed = true;
      impl->report("prefs: " + impl->name + ": cannot start syncing it in the background (" + error +
                   "); changes reach the disk at clean exits and checkpoints only");
    }
  }
  if (impl->sync) {
    // Each frame is a page plus a 24-byte header: 1000 frames of 4096-byte pages make 4120000
    // bytes.
    const long long walBytes = static_cast<long long>(frames) * (impl->pageSize + 24);
    impl->reportSync(impl->sync->committed(walBytes));
  }
  // Anything else would make the write that has just been committed look failed to its caller.
  return SQLITE_OK;
}

// Also takes the result of a failed open: without statements the methods answer with defaults or
// return early.
std::unique_ptr<PreferenceStore::Impl> makeImpl(OpenedStore opened, ErrorSink errors,
                                                std::string name) {
  auto impl = std::make_unique<PreferenceStore::Impl>();
  impl->db = std::move(opened.db);
  impl->statements = std::move(opened.statements);
  impl->pageSize = opened.pageSize;
  impl->errors = std::move(errors);
  impl->name = std::move(name);
  return impl;
}

std::unique_ptr<PreferenceStore::Impl> memoryImpl(ErrorSink errors) {
  OpenedStore opened = openMemoryStore();
  if (opened.failure != OpenFailure::None && errors) {
    // Has to be said before errors is moved into the Impl below. The store is made all the same,
    // so callers get an object even here.
    errors(oneLine("prefs: cannot even make an in-memory store (" + opened.problem +
           "); settings will read as defaults"));
  }
  return makeImpl(std::move(opened), std::move(errors), "memory");
}

// Arms the background sync of a file store; without it every write is synced at the next
// checkpoint only, which the first commit reports.
void startSync(PreferenceStore::Impl& impl, const fs::path& file) {
  // Only remembers the path and sets the hook; the second connection is opened by the first
  // commit.
  impl.syncFile = file;
  sqlite3_wal_hook(impl.db.get(), &afterCommit, &impl);
}

// Values are stored with 64 bits and may have come from a copied file. One out of range goes to
// the nearest limit, so 3000000000 reads as 2147483647 instead of wrapping to a negative number.
int clampToInt(sqlite3_int64 v) {
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

std::int64_t unixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Fills an in-memory store with what can be read from a file that cannot be used; says what
// it did, for the report.
std::string copyInto(PreferenceStore::Impl& impl, const fs::path& file) {
  if (!impl.statements) return "";
  const ReadableCopy copy = readWhatItCan(file);
  if (!copy.entries) return copy.problem.empty() ? "" : " (its values cannot be read either: " + copy.problem + ")";
  for (const auto& [key, value] : *copy.entries) {
    StmtUse use(impl.statements->set.get());
    // The first failure ends the copy, but the values stored before it stay and can be read.
    if (bindText(use.get(), 1, key) != SQLITE_OK || sqlite3_bind_int64(use.get(), 2, value) != SQLITE_OK ||
        sqlite3_step(use.get()) != SQLITE_DONE) {
      return " (copying its values failed: " + errorText(impl.db.get()) + ")";
    }
  }
  return " holding its " + std::to_string(copy.entries->size()) + " values";
}

}  // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
  // Has no sink, so problems of this store are not reported anywhere.
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(memoryImpl(nullptr)));
}

// The sink is copied into each Impl, not moved, because a later step may still have to report or
// build another store. The lambdas hold references to this call's arguments and must not outlive
// it.
std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& file, ErrorSink errors) {
  const std::string name = printable(file.string());
  auto report = [&errors](const std::string& line) {
    if (errors) errors(oneLine(line));
  };
  auto inMemoryAfter = [&](const std::string& line) {
    report(line);
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(memoryImpl(errors)));
  };
  auto adopt = [&](OpenedStore opened) {
    // A store can open well and still bring a remark, which is passed on here.
    if (!opened.problem.empty()) report("prefs: " + name + ": " + opened.problem);
    // Read before opened is moved away in the next statement.
    const bool wal = opened.wal;
    auto impl = makeImpl(std::move(opened), errors, name);
    if (wal) startSync(*impl, file);
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
  };

  std::error_code ignored;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);

  OpenedStore opened = openFileStore(file);
  if (opened.failure == OpenFailure::None) return adopt(std::move(opened));
  if (opened.failure == OpenFailure::Unavailable) {
    // Nothing says the file is bad: leave it be, play on what it holds, try again next time.
    auto impl = memoryImpl(errors);
    // Copied before the report is made, so that one line can tell both the cause and what the
    // temporary store holds.
    const std::string held = copyInto(*impl, file);
    report("prefs: cannot use " + name + " now: " + opened.problem + "; using a temporary in-memory store" +
           held + ", changes will not be saved; the file is left as it is and tried again at the next start");
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
  }

  std::string moveError;
  // Reached only when the file itself is at fault. It has to be out of the way before the path is
  // opened again, and if it cannot be moved, the run goes on in memory and the file is not
  // replaced.
  const auto aside = moveAside(file, unixNow(), moveError);
  const std::string what = "prefs: cannot use " + name + ": " + opened.problem;
  if (!aside) return inMemoryAfter(what + "; could not keep it aside (" + moveError + "); " + kMemoryNote);
  const std::string kept = "; kept it as " + printable(aside->string());

  // The single second attempt; if it fails too, the report carries both causes.
  OpenedStore fresh = openFileStore(file);
  if (fresh.failure != OpenFailure::None) {
    return inMemoryAfter(what + kept + "; a fresh store failed too (" + fresh.problem + "); " +
                         kMemoryNote);
  }
  report(what + kept + " and started a fresh store");
  return adopt(std::move(fresh));
}

PreferenceStore::~PreferenceStore() {
  if (!impl_->db) return;
  if (impl_->sync) {
    // The order matters: with the hook off no commit reaches the sync any more, its last problem
    // is fetched while it still exists, and the reset joins the thread and closes its connection,
    // so that the checkpoint below does not compete with it.
    sqlite3_wal_hook(impl_->db.get(), nullptr, nullptr);
    impl_->reportSync(impl_->sync->takeProblem());
    impl_->sync.reset();
  }
  // TRUNCATE so a clean exit leaves no log behind; busy means another process is reading.
  const int rc =
      sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // A store in memory gets here as well; SQLite answers OK for a database without a write-ahead
  // log, so nothing is reported.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    impl_->report("prefs: final checkpoint of " + impl_->name + " failed: " + errorText(impl_->db.get()));
  }
}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
  if (!impl_->statements) return fallback;
  StmtUse use(impl_->statements->get.get());
  if (bindText(use.get(), 1, key) != SQLITE_OK) {
    impl_->reportStep("read", key);
    return fallback;
  }
  const int rc = sqlite3_step(use.get());
  // A row is the stored value and DONE means the key is absent, which is no error. Other results
  // are reported, and the caller gets the fallback either way.
  if (rc == SQLITE_ROW) return clampToInt(sqlite3_column_int64(use.get(), 0));
  if (rc != SQLITE_DONE) impl_->reportStep("read", key);
  return fallback;
}

// Uses the same statement as getInt and looks only at whether a row comes back. A failed lookup is
// reported and counts as absent.
bool PreferenceStore::hasKey(std::string_view key) const {
  if (!impl_->statements) return false;
  StmtUse use(impl_->statements->get.get());
  if (bindText(use.get(), 1, key) != SQLITE_OK) {
    impl_->reportStep("look up", key);
    return false;
  }
  const int rc = sqlite3_step(use.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->reportStep("look up", key);
  return rc == SQLITE_ROW;
}

void PreferenceStore::setInt(std::string_view key, int value) {
  // Reported, unlike in the delete methods, because here a value the caller wants kept is lost.
  if (!impl_->statements) {
    impl_->report("prefs: cannot save " + printable(key) + ": no store is open");
    return;
  }
  StmtUse use(impl_->statements->set.get());
  // The value is stepped only if both binds worked, so a failed bind cannot store a wrong pair. On
  // a file store with a log, the step also commits and so runs the hook.
  if (bindText(use.get(), 1, key) != SQLITE_OK || sqlite3_bind_int(use.get(), 2, value) != SQLITE_OK ||
      sqlite3_step(use.get()) != SQLITE_DONE) {
    impl_->reportStep("save", key);
  }
}

void PreferenceStore::setIntSynced(std::string_view key, int value) {
  // Without a database there is nothing to sync; setInt makes the report.
  if (!impl_->db) return setInt(key, value);
  // FULL syncs the log as the write commits; the checkpoint then puts it in the file itself.
  if (auto problem = exec(impl_->db.get(), "PRAGMA synchronous = FULL")) impl_->report("prefs: " + *problem);
  setInt(key, value);
  // Put back even if the write failed, or every later write would wait for the disk.
  if (auto problem = exec(impl_->db.get(), "PRAGMA synchronous = NORMAL")) impl_->report("prefs: " + *problem);
  checkpoint();
}

void PreferenceStore::deleteKey(std::string_view key) {
  if (!impl_->statements) return;
  StmtUse use(impl_->statements->remove.get());
  if (bindText(use.get(), 1, key) != SQLITE_OK || sqlite3_step(use.get()) != SQLITE_DONE) {
    impl_->reportStep("delete", key);
  }
}

void PreferenceStore::deleteAll() {
  if (!impl_->statements) return;
  // One statement for all keys, so they go together or, on an error, not at all.
  StmtUse use(impl_->statements->removeAll.get());
  if (sqlite3_step(use.get()) != SQLITE_DONE) {
    impl_->report("prefs: cannot delete all keys in " + impl_->name + ": " + errorText(impl_->db.get()));
  }
}

void PreferenceStore::checkpoint() {
  if (!impl_->db) return;
  // PASSIVE never waits on other connections, so a scene load cannot hang on it.
  const int rc =
      sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Busy is expected when the background thread is in a checkpoint of its own; what is not copied
  // now stays in the log for a later one.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    impl_->report("prefs: checkpoint of " + impl_->name + " failed: " + errorText(impl_->db.get()));
  }
}

std::vector<std::pair<std::string, int>> PreferenceStore::all() const {
  std::vector<std::pair<std::string, int>> out;
  if (!impl_->statements) return out;
  StmtUse use(impl_->statements->all.get());
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
    // Read as bytes with a length, so a key containing a zero byte comes back whole. SQLite gives
    // a null pointer for an empty blob, hence the "" with size 0 below.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(use.get(), 0));
    const int size = sqlite3_column_bytes(use.get(), 0);
    out.emplace_back(std::string(text != nullptr ? text : "", static_cast<std::size_t>(size)),
                     clampToInt(sqlite3_column_int64(use.get(), 1)));
  }
  // Rows read before the error are still returned, so after this report the list may be
  // incomplete.
  if (rc != SQLITE_DONE) {
    impl_->report("prefs: cannot list the keys in " + impl_->name + ": " + errorText(impl_->db.get()));
  }
  return out;
}

}  // namespace kt

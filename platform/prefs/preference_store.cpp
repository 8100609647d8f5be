#include "platform/prefs/preference_store.h"

#include <chrono>
#include <limits>
#include <system_error>

#include "platform/prefs/move_aside.h"
#include "platform/prefs/printable.h"
#include "platform/prefs/sqlite_db.h"
#include "platform/prefs/store_file.h"
#include "platform/prefs/store_schema.h"

namespace kt {

namespace fs = std::filesystem;
using namespace prefs_detail;

struct PreferenceStore::Impl {
  Db db;
  std::optional<Statements> statements;  // destroyed before db
  ErrorSink errors;
  std::string name;  // quoted file name for messages

  void report(const std::string& line) const {
    if (errors) errors(oneLine(line));
  }
  void reportStep(const char* action, std::string_view key) const {
    report("prefs: cannot " + std::string(action) + " " + printable(key) + " in " + name + ": " +
           errorText(db.get()));
  }
};

namespace {

constexpr char kMemoryNote[] = "using a temporary in-memory store, changes will not be saved";

std::unique_ptr<PreferenceStore::Impl> makeImpl(OpenedStore opened, ErrorSink errors,
                                                std::string name) {
  auto impl = std::make_unique<PreferenceStore::Impl>();
  impl->db = std::move(opened.db);
  impl->statements = std::move(opened.statements);
  impl->errors = std::move(errors);
  impl->name = std::move(name);
  return impl;
}

std::unique_ptr<PreferenceStore::Impl> memoryImpl(ErrorSink errors) {
  OpenedStore opened = openMemoryStore();
  if (opened.failure != OpenFailure::None && errors) {
    errors(oneLine("prefs: cannot even make an in-memory store (" + opened.problem +
           "); settings will read as defaults"));
  }
  return makeImpl(std::move(opened), std::move(errors), "memory");
}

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

}  // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(memoryImpl(nullptr)));
}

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
    if (!opened.problem.empty()) report("prefs: " + name + ": " + opened.problem);
    return std::unique_ptr<PreferenceStore>(
        new PreferenceStore(makeImpl(std::move(opened), errors, name)));
  };

  std::error_code ignored;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);

  OpenedStore opened = openFileStore(file);
  if (opened.failure == OpenFailure::None) return adopt(std::move(opened));
  if (opened.failure == OpenFailure::Unavailable) {
    return inMemoryAfter("prefs: cannot open " + name + ": " + opened.problem + "; " + kMemoryNote);
  }

  std::string moveError;
  const auto aside = moveAside(file, unixNow(), moveError);
  const std::string what = "prefs: cannot use " + name + ": " + opened.problem;
  if (!aside) return inMemoryAfter(what + "; could not keep it aside (" + moveError + "); " + kMemoryNote);
  const std::string kept = "; kept it as " + printable(aside->string());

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
  // TRUNCATE so a clean exit leaves no log behind; busy means another process is reading.
  const int rc =
      sqlite3_wal_checkpoint_v2(impl_->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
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
  if (rc == SQLITE_ROW) return clampToInt(sqlite3_column_int64(use.get(), 0));
  if (rc != SQLITE_DONE) impl_->reportStep("read", key);
  return fallback;
}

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
  if (!impl_->statements) {
    impl_->report("prefs: cannot save " + printable(key) + ": no store is open");
    return;
  }
  StmtUse use(impl_->statements->set.get());
  if (bindText(use.get(), 1, key) != SQLITE_OK || sqlite3_bind_int(use.get(), 2, value) != SQLITE_OK ||
      sqlite3_step(use.get()) != SQLITE_DONE) {
    impl_->reportStep("save", key);
  }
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
    const auto* text = static_cast<const char*>(sqlite3_column_blob(use.get(), 0));
    const int size = sqlite3_column_bytes(use.get(), 0);
    out.emplace_back(std::string(text != nullptr ? text : "", static_cast<std::size_t>(size)),
                     clampToInt(sqlite3_column_int64(use.get(), 1)));
  }
  if (rc != SQLITE_DONE) {
    impl_->report("prefs: cannot list the keys in " + impl_->name + ": " + errorText(impl_->db.get()));
  }
  return out;
}

}  // namespace kt

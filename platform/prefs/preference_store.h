#pragma once
// Integer settings and progress by string key, kept in an SQLite file.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kt {

using ErrorSink = std::function<void(const std::string& line)>;

// One owner on one thread. Every call reports trouble through the sink and carries on:
// nothing here throws and a broken file never stops the game from starting.
class PreferenceStore {
 public:
  // Opens or creates the store at `file` (creating missing parent folders). A file that cannot
  // be opened, is not a database, fails the integrity check or has a foreign layout is reported
  // as one line naming the file, renamed aside to "<file>.corrupt-<unix time>[-n]" (kept, never
  // deleted) and a fresh store is started. If no store can be made there, the result is an
  // in-memory store (also reported) whose changes are lost on exit.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file, ErrorSink errors);
  static std::unique_ptr<PreferenceStore> inMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key never written (or unreadable) gives `fallback`.
  int getInt(std::string_view key, int fallback = 0) const;
  // Committed when it returns: survives the process being killed right after.
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  // Copies the write-ahead log into the database file. Writes never do this themselves (it
  // stalls a frame), so call it at a quiet moment such as a scene load.
  void checkpoint();
  // Every entry, sorted by key; for diagnostics.
  std::vector<std::pair<std::string, int>> all() const;

  struct Impl;

 private:
  explicit PreferenceStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kt

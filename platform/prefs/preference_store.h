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

// One owner on one thread (a file store keeps a helper thread of its own for syncing). Every
// call reports trouble through the sink and carries on: nothing here throws and a broken file
// never stops the game from starting.
class PreferenceStore {
 public:
  // Opens or creates the store at `file` (creating missing parent folders). Each problem is
  // reported as one line naming the file.
  // - A damaged file (not a database, cut short of a whole page, failing the integrity check, a
  //   foreign layout) is renamed aside to "<file>.corrupt-<unix time>[-n]" (kept, never
  //   deleted) and a fresh store is started.
  // - Any other trouble (no rights, no space, a directory or device in its place) leaves the
  //   file as it is: the result is an in-memory store holding what could be read from it, whose
  //   changes are lost on exit; the file is tried again at the next open.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file, ErrorSink errors);
  static std::unique_ptr<PreferenceStore> inMemory();

  // Stops the helper thread and syncs the last writes.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key never written (or unreadable) gives `fallback`.
  int getInt(std::string_view key, int fallback = 0) const;
  // Committed when it returns: survives the process being killed right after, and a power cut
  // from about a second later on (a helper thread syncs it; the write itself does not wait).
  void setInt(std::string_view key, int value);
  // setInt, and on disk when it returns: the log is synced with the write and copied into the
  // database file at once (a purchase's charge must not wait for the helper thread).
  void setIntSynced(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  // Copies the write-ahead log into the database file now, on the calling thread. The helper
  // thread does this by itself; this is for tools and tests.
  void checkpoint();
  // Every entry, sorted by key; for diagnostics.
  std::vector<std::pair<std::string, int>> all() const;

  struct Impl;

 private:
  explicit PreferenceStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kt

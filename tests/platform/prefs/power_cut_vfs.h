#pragma once
// An SQLite file layer over the default one that remembers, for every database and log file,
// its bytes as they were when its last sync began: what a power cut would leave on disk.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace kt::test {

class PowerCutVfs {
 public:
  PowerCutVfs();   // becomes the default file layer, so every connection opened meanwhile uses it
  ~PowerCutVfs();  // and hands the default back
  PowerCutVfs(const PowerCutVfs&) = delete;
  PowerCutVfs& operator=(const PowerCutVfs&) = delete;

  // Writes the synced bytes of every file that was in `from` into `to`, under the same names;
  // a file never synced (or deleted since) is left out.
  void cutPower(const std::filesystem::path& from, const std::filesystem::path& to) const;

  // Called by the file layer.
  void synced(const std::string& path, std::string bytes);
  void deleted(const std::string& path);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> onDisk_;
};

}  // namespace kt::test

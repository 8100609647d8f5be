/*
 * Moves a file and its three companions to a new shared base name. A name counts as usable if all
 * four targets look free, and it is settled before the first rename. The main file goes first; a
 * later failure leaves the finished renames in place.
 */
#include "platform/prefs/move_aside.h"

#include <array>
#include <system_error>

namespace kt::prefs_detail {
namespace {

namespace fs = std::filesystem;

// Does not follow links, so a dangling link also counts as taken. A missing path passes whether it
// comes back as an error or as a status.
bool taken(const fs::path& p) {
  std::error_code ec;
  const auto status = fs::symlink_status(p, ec);
  // An unknown state counts as taken so we never rename over something.
  return ec ? ec != std::errc::no_such_file_or_directory : fs::exists(status);
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

// A name free for the file and for each companion.
std::optional<fs::path> freeName(const fs::path& file, std::int64_t unixTime) {
  static constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};
  const std::string base = ".corrupt-" + std::to_string(unixTime);
  // For time 1700 this tries ".corrupt-1700", then ".corrupt-1700-1", up to "-9999".
  for (int n = 0; n < 10000; ++n) {
    const fs::path candidate = withSuffix(file, n == 0 ? base : base + "-" + std::to_string(n));
    bool free = !taken(candidate);
    for (const char* companion : kCompanions) free = free && !taken(withSuffix(candidate, companion));
    if (free) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> moveAside(const fs::path& file, std::int64_t unixTime, std::string& error) {
  const auto target = freeName(file, unixTime);
  if (!target) {
    error = "no free name to move it aside";
    return std::nullopt;
  }
  std::error_code ec;
  fs::rename(file, *target, ec);
  if (ec) {
    error = "cannot rename it: " + ec.message();
    return std::nullopt;
  }
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    const fs::path from = withSuffix(file, companion);
    if (!taken(from)) continue;
    fs::rename(from, withSuffix(*target, companion), ec);
    if (ec) {
      // The main file already has its new name here, so nullopt does not mean that nothing moved.
      error = "moved it to " + target->string() + " but cannot move its " + companion +
              " file: " + ec.message();
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace kt::prefs_detail

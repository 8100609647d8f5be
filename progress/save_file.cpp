#include "progress/save_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/files/regular_file.h"
#include "progress/nrbf_reader.h"
#include "progress/nrbf_writer.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

std::string errnoText(const std::string& what, const fs::path& p, int err) {
  return what + " " + p.string() + ": " + std::strerror(err);
}

// Closes the descriptor when the scope ends.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  int reset() {
    int rc = 0;
    if (fd_ >= 0) rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

fs::path directoryOf(const fs::path& path) {
  fs::path dir = path.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// Opens a fresh temporary file next to `path`; O_EXCL so nothing is reused. The name is the
// pattern removeStaleTemporaries looks for.
int openTemporary(const fs::path& path, fs::path& tmp, int& err) {
  const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = path;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
           std::to_string(attempt);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    err = errno;
    if (err != EEXIST) return -1;
  }
  return -1;
}

// Renames without replacing anything already there.
bool renameNoReplace(const fs::path& from, const fs::path& to, int& err) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  err = errno;
  if (err != EINVAL && err != ENOSYS) return false;
  // Filesystems without the flag: check first (single writer, so no race in practice).
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    err = EEXIST;
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  err = errno;
  return false;
}

enum class ReadStatus { Ok, Failed, TooLarge };

// Reads a regular file whole; something else swapped in at the path (a FIFO) cannot block the
// open. Failed says nothing about the bytes (rights, I/O).
ReadStatus readWholeFile(const fs::path& path, std::vector<std::uint8_t>& out, std::string& error) {
  const files::OpenedFile opened = files::openRegular(path, O_RDONLY, 0, files::Links::Follow);
  Fd fd(opened.fd);
  if (fd.get() < 0) {
    error = opened.error != 0 ? errnoText("cannot open", path, opened.error) : path.string() + " is not a regular file";
    return ReadStatus::Failed;
  }
  const struct stat& st = opened.st;
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxSaveFileBytes) {
    error = path.string() + " is too large for a save file (" + std::to_string(st.st_size) + " bytes)";
    return ReadStatus::TooLarge;
  }
  out.clear();
  std::uint8_t buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errnoText("cannot read", path, errno);
      return ReadStatus::Failed;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
    if (out.size() > kMaxSaveFileBytes) {
      error = path.string() + " is too large for a save file";
      return ReadStatus::TooLarge;
    }
  }
  return ReadStatus::Ok;
}

LoadOutcome leftInPlace(std::string error) {
  LoadOutcome outcome;
  outcome.state = LoadOutcome::State::Unavailable;
  outcome.error = std::move(error);
  return outcome;
}

// Renames a damaged file to "<name>.corrupt-<unix time>[-n]" without replacing anything.
LoadOutcome movedAside(const fs::path& path, const std::string& error) {
  LoadOutcome outcome;
  outcome.state = LoadOutcome::State::Unreadable;
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  for (int n = 0; n < 1000; ++n) {
    std::string suffix = ".corrupt-";
    suffix += stamp;
    if (n > 0) {
      suffix += '-';
      suffix += std::to_string(n);
    }
    fs::path target = path;
    target += suffix;
    int err = 0;
    if (renameNoReplace(path, target, err)) {
      outcome.quarantinedPath = target;
      outcome.error = error + "; moved aside to " + target.string();
      return outcome;
    }
    if (err != EEXIST) {
      outcome.error = error + "; " + errnoText("could not move it aside to", target, err);
      return outcome;
    }
  }
  outcome.error = error + "; could not move it aside (too many quarantined copies)";
  return outcome;
}

struct TemporaryName {
  pid_t pid;
  long long stampNs;  // when it was made, by the system clock (negative before 1970)
};

// A name openTemporary makes for `saveName`: "<saveName>.tmp-<pid>-<stamp>-<attempt>", the
// stamp with a minus sign under a clock set before 1970.
std::optional<TemporaryName> temporaryOwner(const std::string& name, const std::string& saveName) {
  const std::string prefix = saveName + ".tmp-";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const char* at = name.data() + prefix.size();
  const char* end = name.data() + name.size();
  long long fields[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (at == end || (i != 1 && (*at < '0' || *at > '9'))) return std::nullopt;  // only the stamp has a sign
    const auto [next, ec] = std::from_chars(at, end, fields[i]);
    if (ec != std::errc() || next == at || (i < 2 && (next == end || *next != '-'))) return std::nullopt;
    at = i < 2 ? next + 1 : next;
  }
  if (at != end || fields[0] > std::numeric_limits<pid_t>::max()) return std::nullopt;
  return TemporaryName{static_cast<pid_t>(fields[0]), fields[1]};
}

// The value after `key` on its line in a /proc text file.
std::optional<long long> procValue(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, key.size(), key) == 0) return std::strtoll(line.c_str() + key.size(), nullptr, 10);
  return std::nullopt;
}

// When the process started, in seconds of the system clock; nullopt if it cannot be told.
std::optional<double> startedAt(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const auto close = stat.rfind(')');  // the name in brackets may hold anything
  const auto boot = procValue("/proc/stat", "btime ");
  const long ticks = ::sysconf(_SC_CLK_TCK);
  if (close == std::string::npos || !boot || ticks <= 0) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)  // the start time is field 22
    if (i == 22) return static_cast<double>(*boot) + static_cast<double>(std::strtoll(field.c_str(), nullptr, 10)) / ticks;
  return std::nullopt;
}

// Whether the process that made the temporary may still be writing it. A thread's number
// answers kill() too, and a number comes back for a new process: only a process (not a
// thread) that started before the temporary was made counts.
bool mayBeWriting(const TemporaryName& t) {
  constexpr double kClockSlackSeconds = 2;  // start times are coarse; clocks are slewed
  if (t.pid <= 0 || t.pid == ::getpid()) return false;  // saves are synchronous: none of ours is under way
  const std::string proc = "/proc/" + std::to_string(t.pid);
  if (::access("/proc/self/status", R_OK) != 0) return ::kill(t.pid, 0) == 0 || errno == EPERM;  // no /proc here
  if (procValue(proc + "/status", "Tgid:") != t.pid) return false;
  const auto started = startedAt(t.pid);
  if (!started || t.stampNs < 0) return true;  // cannot tell: keep it
  return *started <= static_cast<double>(t.stampNs) / 1e9 + kClockSlackSeconds;
}

}  // namespace

bool writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
  fs::path tmp;
  int err = 0;
  Fd fd(openTemporary(path, tmp, err));
  if (fd.get() < 0) {
    error = errnoText("cannot create temporary file for", path, err);
    return false;
  }
  auto abandon = [&](const std::string& what) {
    const int e = errno;
    fd.reset();
    ::unlink(tmp.c_str());
    error = errnoText(what, tmp, e);
    return false;
  };
  if (!writeAll(fd.get(), bytes)) return abandon("cannot write");
  if (::fsync(fd.get()) != 0) return abandon("cannot flush");
  if (fd.reset() != 0) return abandon("cannot close");
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    error = errnoText("cannot replace", path, e);
    return false;
  }
  // Makes the rename itself durable.
  const fs::path dir = directoryOf(path);
  Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0 || ::fsync(dirFd.get()) != 0) error = errnoText("saved, but cannot sync directory", dir, errno);
  return true;
}

bool saveSaveFile(const fs::path& path, const SaveRecord& record, std::string& error) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = writePlayerData(record);
  } catch (const std::exception& e) {
    error = std::string("cannot encode save record: ") + e.what();
    return false;
  }
  return writeFileAtomically(path, bytes, error);
}

LoadOutcome loadSaveFile(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};  // Missing (or a link to nothing, which a save replaces)
    return leftInPlace(errnoText("cannot look at", path, errno));
  }
  if (!S_ISREG(st.st_mode)) return leftInPlace(path.string() + " is not a save file: it is " + files::kindOf(st.st_mode));
  std::vector<std::uint8_t> bytes;
  std::string error;
  switch (readWholeFile(path, bytes, error)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Failed: return leftInPlace(error);
    case ReadStatus::TooLarge: return movedAside(path, error);
  }
  ReadResult read = readPlayerData(bytes);
  LoadOutcome outcome;
  if (read.nullRoot) {
    outcome.state = LoadOutcome::State::NullRoot;
    return outcome;
  }
  if (!read.record) return movedAside(path, path.string() + ": " + read.error);
  outcome.state = LoadOutcome::State::Loaded;
  outcome.record = std::move(*read.record);
  return outcome;
}

std::size_t removeStaleTemporaries(const fs::path& path, std::string& error) {
  const std::string saveName = path.filename().string();
  std::size_t removed = 0;
  std::error_code ec;
  fs::directory_iterator it(directoryOf(path), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const auto owner = temporaryOwner(it->path().filename().string(), saveName);
    if (!owner || mayBeWriting(*owner)) continue;
    std::error_code typeError;
    // symlink_status: a link is never followed, and only plain files are ours to remove.
    if (!fs::is_regular_file(it->symlink_status(typeError)) || typeError) continue;
    if (::unlink(it->path().c_str()) == 0) {
      ++removed;
    } else if (errno != ENOENT) {
      error = errnoText("cannot remove", it->path(), errno);
    }
  }
  if (ec) error = "cannot list " + directoryOf(path).string() + ": " + ec.message();
  return removed;
}

SaveRecord startingRecord() { return SaveRecord{std::vector<bool>(10, false)}; }

}  // namespace kt

/*
 * Saves and loads the record file so that an interrupted write or damaged bytes do not destroy
 * what was there before. A save encodes the record in memory, writes it to a temporary sibling and
 * renames that over the save path. A load keeps trouble with the path, which leaves the file
 * alone, apart from bytes that do not parse, which are renamed aside. Temporary names carry the
 * writer's process id, and the sweep for stale ones parses the same pattern to decide which may
 * go.
 */
#include "progress/save_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>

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
  // Takes ownership of the descriptor. A negative value, as a failed open gives, may be held too
  // and is not closed.
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  // Closes early for callers that need close's result. fd_ becomes -1, so a second call or the
  // destructor does nothing.
  int reset() {
    int rc = 0;
    if (fd_ >= 0) rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// write may take only part of the bytes, so the loop goes on from `done`: if 60 of 100 are taken,
// the next call offers the 40 from offset 60. On false, errno still holds the reason.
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

// A bare file name has no parent, and an empty path can be neither opened nor listed, so the
// current directory stands in for it.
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
    // Only a name already taken is worth another attempt; a missing directory or a full disk would
    // refuse the next name as well.
    if (err != EEXIST) return -1;
  }
  return -1;
}

// Renames without replacing anything already there.
bool renameNoReplace(const fs::path& from, const fs::path& to, int& err) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  err = errno;
  // These two codes mean that the flag or the call is not supported here. Any other code, EEXIST
  // included, is the final answer.
  if (err != EINVAL && err != ENOSYS) return false;
  // Filesystems without the flag: check first (single writer, so no race in practice).
  std::error_code ec;
  // symlink_status does not follow links, so a link to nothing also counts as a name already
  // taken.
  if (fs::exists(fs::symlink_status(to, ec))) {
    err = EEXIST;
    return false;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  err = errno;
  return false;
}

// TooLarge is separate from Failed because loadSaveFile moves an oversized file aside but leaves
// one it could not read.
enum class ReadStatus { Ok, Failed, TooLarge };

// Reads a regular file whole. O_NONBLOCK so that something else swapped in at the path (a FIFO)
// cannot block the open; Failed says nothing about the bytes (rights, I/O).
ReadStatus readWholeFile(const fs::path& path, std::vector<std::uint8_t>& out, std::string& error) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    error = errnoText("cannot open", path, errno);
    return ReadStatus::Failed;
  }
  struct stat st {};
  // The checks use the open descriptor, not the path, so they describe the very file that is read
  // below even if the path changes meanwhile.
  if (::fstat(fd.get(), &st) != 0) {
    error = errnoText("cannot stat", path, errno);
    return ReadStatus::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path.string() + " is not a regular file";
    return ReadStatus::Failed;
  }
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = errnoText("cannot set up reading", path, errno);
    return ReadStatus::Failed;
  }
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
    // The file may have grown since fstat, so the limit is tested again on the bytes really read;
    // `out` passes it by at most one buffer.
    if (out.size() > kMaxSaveFileBytes) {
      error = path.string() + " is too large for a save file";
      return ReadStatus::TooLarge;
    }
  }
  return ReadStatus::Ok;
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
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
  // Files moved aside within the same second share a stamp: the first gets no number, the next
  // ones -1, -2 and so on up to -999.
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

// A name openTemporary makes for `saveName`: "<saveName>.tmp-<pid>-<stamp>-<attempt>".
std::optional<pid_t> temporaryOwner(const std::string& name, const std::string& saveName) {
  const std::string prefix = saveName + ".tmp-";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::size_t fields = 0;
  std::size_t digits = 0;
  long long pid = 0;
  // Runs one step past the end and treats it as a closing '-', so the last field is checked like
  // the others: "12-34-0" counts three fields and gives pid 12.
  for (std::size_t i = prefix.size(); i <= name.size(); ++i) {
    const char c = i < name.size() ? name[i] : '-';
    if (c == '-') {
      if (digits == 0 || digits > 19) return std::nullopt;
      ++fields;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      if (fields == 0) pid = pid * 10 + (c - '0');
      // Tested after each digit, so a long first field is refused well before `pid` could
      // overflow.
      if (pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  if (fields != 3) return std::nullopt;
  return static_cast<pid_t>(pid);
}

// Signal 0 sends nothing and only asks whether the process exists; EPERM means that it does, under
// another user. Zero and negative ids are ruled out first because kill takes them as process
// groups.
bool isRunning(pid_t pid) {
  if (pid == ::getpid()) return false;  // saves are synchronous: none of ours is under way
  return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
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
    // Kept before the clean-up, since close and unlink may change errno.
    const int e = errno;
    fd.reset();
    ::unlink(tmp.c_str());
    error = errnoText(what, tmp, e);
    return false;
  };
  if (!writeAll(fd.get(), bytes)) return abandon("cannot write");
  // The bytes must reach the disk before the rename; otherwise a power cut could leave the save
  // name on an empty or partial file.
  if (::fsync(fd.get()) != 0) return abandon("cannot flush");
  // close can still report a write error, so its result is checked while the old save is in place.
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
  // A record above kMaxSaveLevels makes the writer throw. That is caught before any file is
  // touched, so the old save stays.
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
  // stat follows links, so a link to a regular file loads as that file. Checking the type here
  // also means a FIFO or device is normally not opened at all.
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};  // Missing (or a link to nothing, which a save replaces)
    return leftInPlace(errnoText("cannot look at", path, errno));
  }
  if (!S_ISREG(st.st_mode)) return leftInPlace(path.string() + " is not a save file: it is " + kindOf(st.st_mode));
  std::vector<std::uint8_t> bytes;
  std::string error;
  switch (readWholeFile(path, bytes, error)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Failed: return leftInPlace(error);
    case ReadStatus::TooLarge: return movedAside(path, error);
  }
  ReadResult read = readPlayerData(bytes);
  LoadOutcome outcome;
  // Tested before the record: a null root has no record either, and the other order would move a
  // well-formed file aside.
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
  // increment(ec) reports failure through `ec` instead of throwing. The loop then ends, and the
  // files removed so far still count.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const auto owner = temporaryOwner(it->path().filename().string(), saveName);
    if (!owner || isRunning(*owner)) continue;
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

// Ten matches level::kCount. PlayerData::fromRecord would fill a shorter list up with locked
// levels.
SaveRecord startingRecord() { return SaveRecord{std::vector<bool>(10, false)}; }

}  // namespace kt

#include "progress/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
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

// Opens a fresh temporary file next to `path`; O_EXCL so nothing is reused.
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

bool readWholeFile(const fs::path& path, std::vector<std::uint8_t>& out, std::string& error) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    error = errnoText("cannot open", path, errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    error = errnoText("cannot stat", path, errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path.string() + " is not a regular file";
    return false;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxSaveFileBytes) {
    error = path.string() + " is too large for a save file (" + std::to_string(st.st_size) + " bytes)";
    return false;
  }
  out.clear();
  std::uint8_t buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errnoText("cannot read", path, errno);
      return false;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
    if (out.size() > kMaxSaveFileBytes) {
      error = path.string() + " is too large for a save file";
      return false;
    }
  }
  return true;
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
  if (dirFd.get() < 0 || ::fsync(dirFd.get()) != 0) {
    error = errnoText("saved, but cannot sync directory", dir, errno);
    return false;
  }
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
  LoadOutcome outcome;
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (st.type() == fs::file_type::not_found) return outcome;  // Missing

  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ec && readWholeFile(path, bytes, error)) {
    ReadResult read = readPlayerData(bytes);
    if (read.record) {
      outcome.state = LoadOutcome::State::Loaded;
      outcome.record = std::move(*read.record);
      return outcome;
    }
    if (read.nullRoot) {
      outcome.state = LoadOutcome::State::NullRoot;
      return outcome;
    }
    error = path.string() + ": " + read.error;
  } else if (ec) {
    error = "cannot check " + path.string() + ": " + ec.message();
  }

  outcome.state = LoadOutcome::State::Unreadable;
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  for (int n = 0; n < 1000; ++n) {
    fs::path target = path;
    target += ".corrupt-" + stamp + (n == 0 ? std::string() : '-' + std::to_string(n));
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

SaveRecord startingRecord() { return SaveRecord{std::vector<bool>(10, false)}; }

}  // namespace kt

/*
 * Opens a path, then checks the type on the open descriptor rather than on the path, so what was
 * checked is what the caller gets.
 */
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kt::files {

OpenedFile openRegular(const std::filesystem::path& path, int flags, mode_t mode, Links links) {
  OpenedFile out;
  const int extra = O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
  int fd = -1;
  do fd = ::open(path.c_str(), flags | extra, mode);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    out.error = errno;
    return out;
  }
  auto fail = [&](int error) {
    ::close(fd);
    // The argument was copied from errno before the close, which could overwrite it.
    out.error = error;
    return out;
  };
  if (::fstat(fd, &out.st) != 0) return fail(errno);
  if (!S_ISREG(out.st.st_mode)) return fail(0);
  const int status = ::fcntl(fd, F_GETFL);
  // Non-blocking mode was needed only for the open; the other status flags are kept.
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return fail(errno);
  out.fd = fd;
  return out;
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link";
  return "not a regular file";
}

}  // namespace kt::files

/*
 * Starts a program with the address as its single argument and reports whether it really started.
 * openWithProgram forks twice: the middle process exits at once and is collected, while the one
 * below it becomes the program. A pipe carries the error number back if that last step fails.
 */
#include "platform/desktop/url_opener.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace kt::desktop {

namespace {
bool acceptable(const std::string& url, std::string& error) {
  if (url.empty()) {
    error = "no address to open";
    return false;
  }
  // A leading dash would be read as an option of the opener.
  if (url.front() == '-') {
    error = "the address '" + url + "' starts with a dash";
    return false;
  }
  // Bytes are read as unsigned, so the parts of UTF-8 characters, 0x80 and above, are not taken
  // for control characters.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) {
      error = "the address holds control characters";
      return false;
    }
  return true;
}
}  // namespace

bool openWithProgram(const std::string& program, const std::string& url, std::string& error) {
  if (!acceptable(url, error)) return false;
  // Built before the fork, so the child has nothing to allocate.
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
  int ready[2];
  // Close-on-exec pipe: the child writes errno only when execvp fails.
  if (pipe2(ready, O_CLOEXEC) != 0) {
    error = std::string("cannot start ") + program + ": " + std::strerror(errno);
    return false;
  }
  pid_t child = fork();
  if (child < 0) {
    error = std::string("cannot start ") + program + ": " + std::strerror(errno);
    close(ready[0]);
    close(ready[1]);
    return false;
  }
  if (child == 0) {
    // A second fork leaves the opener to init, so the game never collects it.
    close(ready[0]);
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv.data());
      int e = errno;
      ssize_t n = write(ready[1], &e, sizeof e);
      (void)n;
      // _exit skips the exit handlers and buffered output copied from the game, which belong to
      // the parent.
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  // The parent must close its own writing end, or the read below would never see the end of the
  // pipe.
  close(ready[1]);
  int status = 0;
  waitpid(child, &status, 0);
  int execErrno = 0;
  // This waits until the program replaces the process or fails to. No bytes means it started; a
  // whole int is the errno of the failure.
  ssize_t got = read(ready[0], &execErrno, sizeof execErrno);
  close(ready[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = std::string("cannot start ") + program;
    return false;
  }
  if (got == static_cast<ssize_t>(sizeof execErrno)) {
    error = std::string("cannot start ") + program + ": " + std::strerror(execErrno);
    return false;
  }
  return true;
}

bool openUrl(const std::string& url, std::string& error) { return openWithProgram("xdg-open", url, error); }

}  // namespace kt::desktop

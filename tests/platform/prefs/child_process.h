#pragma once
// Runs a function in a forked child, for checks that end or limit a process.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kt::test {

struct ChildResult {
  bool exited = false;
  int exitCode = -1;
  int signal = 0;
};

// The child leaves by _exit with body's return value, skipping test teardown and destructors.
inline ChildResult runInChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  ChildResult result;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return result;
  result.exited = WIFEXITED(status);
  result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}

}  // namespace kt::test

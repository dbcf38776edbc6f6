// RunProgram.h - runs a program of the system for a test: its arguments as
// an argv (no shell, so paths and expressions need no quoting), its output
// read back, its exit status.
//
// Shared test helper (tests/utils).
#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testutil {

// Which of the program's streams go into the output; with kStdout its
// standard error stays the test's own.
enum class Output { kStdoutAndStderr, kStdout };

// Runs argv[0] (looked up on the PATH) with the arguments and returns its
// exit status, or -1 when it could not start or did not exit. Its output
// goes to *pOutput when given.
inline int RunProgram(const std::vector<std::string>& argv, std::string* pOutput = nullptr,
                      Output streams = Output::kStdoutAndStderr) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int pipefd[2];
  if (pipe(pipefd) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
  if (streams == Output::kStdoutAndStderr) posix_spawn_file_actions_adddup2(&fa, pipefd[1], 2);
  posix_spawn_file_actions_addclose(&fa, pipefd[0]);
  posix_spawn_file_actions_addclose(&fa, pipefd[1]);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(pipefd[1]);
  std::string out;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(pipefd[0], buf, sizeof(buf));
    if (n > 0) {
      out.append(buf, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(pipefd[0]);
  if (pOutput) *pOutput = out;
  if (rc != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testutil

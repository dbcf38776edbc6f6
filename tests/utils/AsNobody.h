// AsNobody.h - runs a piece of a test as the user "nobody", for what root
// may do anywhere (write into a closed folder, read a file closed to
// others).
//
// Shared test helper (tests/utils).
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testutil {

// Runs the body in a child process as the user "nobody"; the child's exit
// code is the body's result (0: all well; 100 to 102: the child could not
// become "nobody" or did not exit).
inline int AsNobody(int (*body)(const std::string&), const std::string& arg) {
  const struct passwd* pw = getpwnam("nobody");
  if (pw == nullptr) return 100;
  const uid_t uid = pw->pw_uid;
  const gid_t gid = pw->pw_gid;
  pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(101);
    _exit(body(arg));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 102;
}

}  // namespace testutil

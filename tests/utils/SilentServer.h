// SilentServer.h - a print scheduler that accepts every connection on a
// unix socket and never reads or answers: what a hung scheduler looks like
// to the print libraries.
//
// Used by the tests of printing against a silent scheduler (the platform's
// and the program's); the caller points CUPS_SERVER at the socket before the
// first printer call of the process.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace testutil {

// Accepts every connection on a unix socket and never reads or answers.
class SilentServer {
 public:
  explicit SilentServer(const std::string& path) {
    m_listen = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    m_ok = m_listen >= 0 && bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
           listen(m_listen, 16) == 0;
    if (m_ok) m_thread = std::thread([this] { Serve(); });
  }
  ~SilentServer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    for (int fd : m_held) close(fd);
    if (m_listen >= 0) close(m_listen);
  }
  bool ok() const { return m_ok; }

 private:
  void Serve() {
    while (!m_stop) {
      pollfd p = {m_listen, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) {
        int fd = accept(m_listen, nullptr, nullptr);
        if (fd >= 0) m_held.push_back(fd);
      }
    }
  }
  int m_listen = -1;
  bool m_ok = false;
  std::atomic<bool> m_stop{false};
  std::vector<int> m_held;
  std::thread m_thread;
};

}  // namespace testutil

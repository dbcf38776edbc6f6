// WindowManager.h - a private X display (Xvfb) with a real window manager
// (openbox) on it, for tests of what the window layer tells the window
// manager and of what the window manager then does; and the system's own
// tools that read and ask it: xprop (window properties), xwininfo (a
// window's size) and wmctrl (the requests a task bar or a pager sends).
//
// Shared test helper (tests/utils). Start() runs "Xvfb -displayfd 3 -screen
// 0 WxHx24 -nolisten tcp", then "openbox" on that display, and waits until
// openbox manages the screen (the root window's _NET_SUPPORTING_WM_CHECK);
// it points DISPLAY at the display and QT_QPA_PLATFORM at "xcb", so call it
// before the toolkit starts. Both servers end with the test process (they
// get SIGTERM when it ends, whatever way); Stop() ends the window manager
// before that. A test whose display cannot start must fail, never skip.
#pragma once

#include "RunProgram.h"
#include "win/TestSeams.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testutil {

class WindowManager {
 public:
  WindowManager() = default;
  ~WindowManager() { Stop(); }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // False with error() telling why. Once more after Stop(): the window
  // manager again, on the same display (the toolkit stays connected to it).
  bool Start(int cx = 1280, int cy = 1024) {
    if (xvfb_ <= 0) {
      int fds[2];
      if (pipe(fds) != 0) return Fail("no pipe");
      const std::string screen = std::to_string(cx) + "x" + std::to_string(cy) + "x24";
      xvfb_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"}, fds[1]);
      close(fds[1]);
      std::string number;
      char c = 0;
      while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
      close(fds[0]);
      if (xvfb_ <= 0 || number.empty()) return Fail("Xvfb did not start (tools/install-deps.sh installs xvfb)");
      setenv("DISPLAY", (":" + number).c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    if (wm_ > 0) return true;
    wm_ = Spawn({"openbox", "--sm-disable"}, -1);
    if (wm_ <= 0) return Fail("openbox did not start (tools/install-deps.sh installs it)");
    if (!WaitFor([] { return Property(0, "_NET_SUPPORTING_WM_CHECK").find("window id #") != std::string::npos; }))
      return Fail("openbox does not manage the display");
    return true;
  }

  // Ends the window manager (the display stays until the process ends: the
  // toolkit's connection to it must not break).
  void Stop() {
    if (wm_ > 0) {
      kill(wm_, SIGTERM);
      waitpid(wm_, nullptr, 0);
      wm_ = 0;
    }
  }

  const std::string& error() const { return error_; }

  // What "xprop" prints of one property of the window (0: the root window).
  static std::string Property(unsigned long window, const char* name) {
    std::vector<std::string> argv = {"xprop"};
    if (window == 0) {
      argv.push_back("-root");
    } else {
      argv.insert(argv.end(), {"-id", std::to_string(window)});
    }
    argv.push_back(name);
    std::string out;
    RunProgram(argv, &out);
    return out;
  }

  struct Size {
    int cx = -1;
    int cy = -1;
    bool operator==(const Size& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    friend void PrintTo(const Size& s, std::ostream* os) { *os << s.cx << " x " << s.cy; }
  };

  // The window's size as the X server has it ("xwininfo").
  static Size WindowSize(unsigned long window) {
    std::string out;
    RunProgram({"xwininfo", "-id", std::to_string(window)}, &out);
    return Size{Number(out, R"(Width: (\d+))"), Number(out, R"(Height: (\d+))")};
  }

  // The minimum and maximum size of the window's WM_NORMAL_HINTS; -1 for
  // a size the hints do not give.
  static Size MinimumSize(unsigned long window) { return HintSize(window, "minimum"); }
  static Size MaximumSize(unsigned long window) { return HintSize(window, "maximum"); }

  // A request to the window manager about the window as a task bar sends
  // it: "wmctrl -i -r WINDOW -b ACTION" (add,maximized_vert,maximized_horz;
  // add,above ...). False when wmctrl failed.
  static bool RequestState(unsigned long window, const char* action) {
    std::string out;
    return RunProgram({"wmctrl", "-i", "-r", std::to_string(window), "-b", action}, &out) == 0;
  }

  // The window's rectangle as the window layer has it.
  static Size RectSize(HWND hWnd) {
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    return Size{rc.right - rc.left, rc.bottom - rc.top};
  }

  // Waits until the window manager manages the shown window (it has put the
  // actions it allows on it); its X window id, 0 when it did not.
  static unsigned long WaitUntilManaged(HWND hWnd) {
    unsigned long window = 0;
    const bool managed = WaitFor(
        [&] {
          window = TestSeams::NativeWindowId(hWnd);
          return window != 0 &&
                 Property(window, "_NET_WM_ALLOWED_ACTIONS").find("_NET_WM_ACTION_") != std::string::npos;
        },
        TestSeams::ProcessEvents);
    return managed ? window : 0;
  }

  // Asks the window manager to maximise the window as a task bar does, and
  // waits until it has dealt with the request: a request that it grants
  // (keep the window above the others) follows, and is answered in turn;
  // then until the window layer has the size the X server has. Whether all
  // that happened.
  static bool RequestMaximise(HWND hWnd, unsigned long window) {
    if (!RequestState(window, "add,maximized_vert,maximized_horz") || !RequestState(window, "add,above")) return false;
    return WaitFor([&] { return Property(window, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos; },
                   TestSeams::ProcessEvents) &&
           WaitFor([&] { return RectSize(hWnd) == WindowSize(window); }, TestSeams::ProcessEvents);
  }

  // Calls step until ready answers true, for at most seconds; whether it
  // did. The wait is a bound for a window manager that never answers, not
  // a measurement.
  static bool WaitFor(const std::function<bool()>& ready, const std::function<void()>& step = nullptr,
                      int seconds = 20) {
    for (int i = 0; i < seconds * 20; ++i) {
      if (step) step();
      if (ready()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  static int Number(const std::string& text, const char* pattern) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? std::stoi(m[1].str()) : -1;
  }
  static Size HintSize(unsigned long window, const std::string& which) {
    const std::string out = Property(window, "WM_NORMAL_HINTS");
    const std::string pattern = which + R"( size: (\d+) by (\d+))";
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(pattern))) return Size{};
    return Size{std::stoi(m[1].str()), std::stoi(m[2].str())};
  }

  // Starts the program with its output thrown away (fd 3: the given
  // descriptor, when not -1); it gets SIGTERM when the test process ends.
  static pid_t Spawn(const std::vector<std::string>& argv, int fd3) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (fd3 >= 0) dup2(fd3, 3);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }

  bool Fail(const std::string& why) {
    error_ = why;
    return false;
  }

  pid_t xvfb_ = 0;
  pid_t wm_ = 0;
  std::string error_;
};

// A window manager for the whole test program, started before its first
// test: registered with
//   ::testing::AddGlobalTestEnvironment(new testutil::WindowManagerEnvironment)
// at namespace scope of one of its files.
class WindowManagerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(wm_.Start()) << wm_.error(); }
  void TearDown() override { wm_.Stop(); }

 private:
  WindowManager wm_;
};

}  // namespace testutil

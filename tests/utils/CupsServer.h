// CupsServer.h - a private CUPS scheduler for print tests: its own
// configuration, spool and socket in a scratch folder, one PDF queue that is
// the default printer, and the PDF each job writes.
//
// Shared test helper (tests/utils). Start() runs cupsd as root with
// "cupsd -f -c DIR/cupsd.conf -s DIR/cups-files.conf" (every path of the
// configuration under DIR, FileDevice Yes, Listen DIR/cups.sock), points
// CUPS_SERVER at the socket, and adds the queue with
// "lpadmin -p Q -E -v file://DIR/out.pdf -P .../Generic-PDF_Printer-PDF.ppd"
// as the default. Each job writes DIR/out.pdf (a PDF in PJL). Accept and
// Enable switch the queue's taking and printing of jobs. Call Start
// before the first printer call of the process: the print libraries read
// CUPS_SERVER once. Start reports why it failed; a test whose printer
// cannot start must fail, never skip. Stop and Start again, RemoveQueue and
// AddQueue take the service or the printer away and bring it back (same
// socket). The destructor stops the scheduler.
#pragma once

#include <gtest/gtest.h>

#include "RunProgram.h"
#include "ScratchDir.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testutil {

class CupsServer {
 public:
  static constexpr const char* kQueue = "ZelPdf";
  static constexpr const char* kPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

  CupsServer() = default;
  ~CupsServer() { Stop(); }
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  // Starts the scheduler and adds the default queue (A4 paper unless
  // another PageSize is given). False with error() telling why.
  bool Start(const std::string& pageSize = "A4") {
    const std::string& d = dir_.path();
    if (d.empty()) return Fail("no scratch folder");
    chmod(d.c_str(), 0755);  // the scheduler's filters run as lp
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "ssl", "ppd"})
      mkdir((d + "/" + sub).c_str(), 0755);
    chmod((d + "/spool").c_str(), 0710);
    WriteFile(d + "/cupsd.conf", "Listen " + d +
                                     "/cups.sock\n"
                                     "LogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    WriteFile(d + "/cups-files.conf", "FileDevice Yes\nServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " +
                                          d + "/cache\nStateDir " + d + "/state\nTempDir " + d +
                                          "/tmp\nServerKeychain " + d + "/ssl\nErrorLog " + d +
                                          "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
                                          "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                          "DocumentRoot /usr/share/cups/doc-root\n");
    if (geteuid() != 0) return Fail("cupsd must be started as root");
    std::string cupsd = "/usr/sbin/cupsd";
    if (access(cupsd.c_str(), X_OK) != 0) return Fail("cupsd is not installed (tools/install-deps.sh)");
    if (access(kPpd, R_OK) != 0) return Fail(std::string("no ") + kPpd + " (cups-filters)");
    std::vector<std::string> argv = {cupsd, "-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"};
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, (d + "/log/cupsd.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    int rc = posix_spawn(&pid_, cupsd.c_str(), &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
      pid_ = 0;
      return Fail("cupsd did not start");
    }
    setenv("CUPS_SERVER", (d + "/cups.sock").c_str(), 1);
    // The socket appears once the scheduler listens.
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::string out;
      up = access((d + "/cups.sock").c_str(), F_OK) == 0 && RunProgram({"lpstat", "-r"}, &out) == 0;
    }
    if (!up) return Fail("cupsd did not listen: " + ReadFile(d + "/log/cupsd.out") + ReadFile(d + "/log/error_log"));
    return AddQueue(pageSize);
  }

  // Adds the queue again (after RemoveQueue), as the default unless told
  // otherwise.
  bool AddQueue(const std::string& pageSize = "A4", bool bDefault = true) {
    std::string out;
    if (RunProgram(
            {"lpadmin", "-p", kQueue, "-E", "-v", "file://" + outputPath(), "-P", kPpd, "-o", "PageSize=" + pageSize},
            &out) != 0)
      return Fail("lpadmin -p failed: " + out);
    if (bDefault && RunProgram({"lpadmin", "-d", kQueue}, &out) != 0) return Fail("lpadmin -d failed: " + out);
    return true;
  }

  // Removes the queue: the scheduler answers and has no printer.
  bool RemoveQueue() {
    std::string out;
    if (RunProgram({"lpadmin", "-x", kQueue}, &out) != 0) return Fail("lpadmin -x failed: " + out);
    return true;
  }

  // The queue's two switches: whether it takes jobs (cupsaccept /
  // cupsreject) and whether it prints them (cupsenable / cupsdisable: a
  // stopped queue holds what it takes).
  bool Accept(bool bAccept) { return Admin(bAccept ? "cupsaccept" : "cupsreject"); }
  bool Enable(bool bEnable) { return Admin(bEnable ? "cupsenable" : "cupsdisable"); }

  // The jobs the scheduler holds (not completed, failed or cancelled).
  int QueuedJobs() {
    std::string out;
    RunProgram({"lpstat", "-o", kQueue}, &out);
    int n = 0;
    for (char c : out) n += c == '\n';
    return n;
  }

  bool running() const { return pid_ > 0; }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = 0;
    }
  }

  // Waits until the scheduler has no job left and returns the PDF the last
  // one wrote (empty when none came within the time).
  std::string WaitForOutput(int seconds = 60) {
    for (int i = 0; i < seconds * 10; ++i) {
      struct stat st;
      if (JobListEmpty() && stat(outputPath().c_str(), &st) == 0 && st.st_size > 0) return outputPath();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::string();
  }

  // Waits until the scheduler's job list is empty: every job handed to it
  // so far has completed, failed or been cancelled. False when jobs are
  // still queued after the time.
  bool WaitForNoJobs(int seconds = 60) {
    for (int i = 0; i < seconds * 10; ++i) {
      if (JobListEmpty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // The number of jobs the scheduler has completed.
  int CompletedJobs() {
    std::string out;
    RunProgram({"lpstat", "-W", "completed", "-o", kQueue}, &out);
    int n = 0;
    for (char c : out) n += c == '\n';
    return n;
  }

  std::string outputPath() const { return dir_.file("out.pdf"); }
  const std::string& error() const { return error_; }
  const ScratchDir& dir() const { return dir_; }

 private:
  bool JobListEmpty() {
    std::string jobs;
    return RunProgram({"lpstat", "-o", kQueue}, &jobs) == 0 && jobs.empty();
  }
  bool Admin(const char* tool) {
    std::string out;
    return RunProgram({tool, kQueue}, &out) == 0 || Fail(std::string(tool) + " failed: " + out);
  }
  bool Fail(const std::string& why) {
    error_ = why;
    return false;
  }

  ScratchDir dir_;
  pid_t pid_ = 0;
  std::string error_;
};

// One scheduler for a whole test program, started before its first test and
// stopped after its last: the print libraries read CUPS_SERVER once, at the
// first printer call. A test program registers it with
// ::testing::AddGlobalTestEnvironment(new testutil::CupsEnvironment).
class CupsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { s_started = s_server.Start(); }
  void TearDown() override { s_server.Stop(); }
  inline static CupsServer s_server;
  inline static bool s_started = false;
};

// pdfinfo's answers on a PDF (the PJL around it is skipped by the tool).
struct PdfPage {
  double width = 0;  // points
  double height = 0;
};
inline std::vector<PdfPage> PdfPages(const std::string& path) {
  std::string out;
  std::vector<PdfPage> pages;
  if (RunProgram({"pdfinfo", "-f", "1", "-l", "9999", path}, &out) != 0) return pages;
  size_t pos = 0;
  while ((pos = out.find("Page", pos)) != std::string::npos) {
    size_t line = out.find('\n', pos);
    std::string l = out.substr(pos, line == std::string::npos ? std::string::npos : line - pos);
    // The sizes are read in the "C" locale's form whatever the process's
    // locale is (the German program reads "595.276" as 595 with sscanf).
    int index = 0, nAt = 0;
    double w = 0, h = 0;
    if (std::sscanf(l.c_str(), "Page %d size: %n", &index, &nAt) == 1 && nAt > 0) {
      const char* end = l.c_str() + l.size();
      const std::from_chars_result width = std::from_chars(l.c_str() + nAt, end, w);
      const char* x = width.ptr;
      while (x < end && (*x == ' ' || *x == 'x')) ++x;
      if (width.ec == std::errc() && std::from_chars(x, end, h).ec == std::errc()) pages.push_back({w, h});
    }
    pos = line == std::string::npos ? out.size() : line;
  }
  return pages;
}

}  // namespace testutil

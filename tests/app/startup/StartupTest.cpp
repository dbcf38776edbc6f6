// The program started as the user starts it, in a scratch folder, with a
// language module beside it: the log beside the program with its first and
// last lines, the log configuration, and each start-up failure (the reason
// logged at error level, no main window, the settings still saved at exit),
// and a start without a display. The program that fails is the stand-in
// of StartupProgram.cpp, told which of its own data resources it lacks or
// reads broken.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ScratchDir.h"
#include "version.h"

namespace {
// Waits up to a minute for the child to end; one still running then is
// killed and FALSE returned. A minute tells a hang apart even on a loaded
// machine; no test reads the time it took.
bool WaitForChild(pid_t pid, int* pStatus) {
  for (int i = 0; i < 3000; ++i) {
    if (waitpid(pid, pStatus, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, pStatus, 0);
  return false;
}

// What the stand-in program lacks or reads broken (StartupProgram.cpp):
// "--without 105" or "--with 105 FILE" (a file of this folder's data);
// "--say-resource-source" has it say where its resources came from.
typedef std::vector<std::string> Resources;
const Resources kNoScript = {"--without", "105"};
std::string Data(const char* name) { return std::string(ZEL_TEST_DATA_DIR) + "/" + name; }

// Copies the stand-in program, and the language module as its English one,
// into the folder; the copy's path.
std::string CopyProgram(const std::string& folder) {
  const std::string copy = folder + "/ZEL-EMF";
  testutil::WriteFile(copy, testutil::ReadFile(ZEL_STARTUP_PROGRAM));
  chmod(copy.c_str(), 0755);
  testutil::WriteFile(folder + "/ZEL-EMF_en.dll", testutil::ReadFile(ZEL_LANGUAGE_MODULE));
  return copy;
}

// In the forked child: runs the copy in English on the offscreen platform,
// without the resources named.
[[noreturn]] void ExecInEnglish(const std::string& copy, const Resources& resources) {
  setenv("LANG", "en_US.UTF-8", 1);
  unsetenv("LC_ALL");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::vector<char*> argv = {const_cast<char*>(copy.c_str())};
  for (const std::string& a : resources) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(copy.c_str(), argv.data());
  _exit(127);
}

// Copies the stand-in program and the language module into a scratch
// folder (or a sub-folder of it, named in UTF-8) and runs it there, in that
// folder, without the resources named (its stdout into the file named,
// when one is); -1 when it had to be stopped.
int RunCopy(const testutil::ScratchDir& dir, const Resources& resources, const std::string& subFolder = "",
            const std::string& output = "") {
  const std::string folder = subFolder.empty() ? dir.path() : dir.file(subFolder);
  if (!subFolder.empty()) mkdir(folder.c_str(), 0755);
  const std::string copy = CopyProgram(folder);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (!output.empty()) {
      const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
    }
    ExecInEnglish(copy, resources);
  }
  int status = 0;
  if (!WaitForChild(pid, &status)) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Startup, LogBesideTheProgramWithStartAndEndLines) {
  testutil::ScratchDir dir;
  ASSERT_EQ(RunCopy(dir, kNoScript), 0);
  std::vector<std::string> lines = testutil::SplitLines(testutil::ReadFile(dir.file("ZEL-EMF.log")));
  ASSERT_GE(lines.size(), 2u);
  const std::string pid = R"(PID=\d+ ')" + dir.file("ZEL-EMF") + R"(' \d+\.\d+\.\d+\.\d+ TIME .+)";
  EXPECT_TRUE(std::regex_match(lines.front(), std::regex(R"(.*\t\[info\]\tTraceLog START )" + pid))) << lines.front();
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex(R"(.*\t\[info\]\tTraceLog END )" + pid))) << lines.back();
}

// Started from a folder with an umlaut, the program read its version as
// 0.0.0.0: the START line showed it, and the language module beside it was
// refused for a version that differs. Its own version (the build's
// version.h, which the resource script was compiled with) is in the START
// line with the folder's name as the file system has it, and the module is
// used (the program says which module supplied its resources).
TEST(Startup, FromAFolderWithAnUmlautTheVersionAndTheLanguageModuleHold) {
  testutil::ScratchDir dir, out;
  Resources resources = kNoScript;
  resources.push_back("--say-resource-source");
  ASSERT_EQ(RunCopy(dir, resources, "B\xc3\xbcro", out.file("stdout.txt")), 0);
  EXPECT_EQ("resources from: a language module\n", testutil::ReadFile(out.file("stdout.txt")));
  const std::string log = testutil::ReadFile(dir.file("B\xc3\xbcro/ZEL-EMF.log"));
  std::vector<std::string> lines = testutil::SplitLines(log);
  ASSERT_GE(lines.size(), 2u);
  const std::string start = "TraceLog START PID=";
  const std::string tail = " '" + dir.file("B\xc3\xbcro/ZEL-EMF") + "' " + ZEL_VERSION_TEXT + " TIME ";
  EXPECT_NE(lines.front().find(start), std::string::npos) << lines.front();
  EXPECT_NE(lines.front().find(tail), std::string::npos) << lines.front();
  EXPECT_NE(log.find("\t[error]\tno SQL loaded\n"), std::string::npos) << log;
}

// A settings file cut short was taken for a first start and the defaults
// overwrote it at exit. It is set aside beside itself, as it was, the log
// says so, and the settings saved at exit are a new file.
TEST(Startup, ADamagedSettingsFileIsSetAsideBeforeTheDefaultsAreSaved) {
  testutil::ScratchDir dir;
  const std::string damaged = "<application-settings>\n  <section name=\"application\">\n    <value name=\"langu";
  testutil::WriteFile(dir.file("ZEL EMF.cfg"), damaged);
  ASSERT_EQ(RunCopy(dir, kNoScript), 0);
  EXPECT_EQ(damaged, testutil::ReadFile(dir.file("ZEL EMF.cfg.damaged")));
  EXPECT_EQ(0u, testutil::ReadFile(dir.file("ZEL EMF.cfg")).find("<application-settings"));
  const std::string log = testutil::ReadFile(dir.file("ZEL-EMF.log"));
  EXPECT_NE(log.find("\t[warn]\tUnreadable settings file (" + dir.file("ZEL EMF.cfg") + ") kept as (" +
                     dir.file("ZEL EMF.cfg.damaged") + ")\n"),
            std::string::npos)
      << log;
}

// Beside a program in a folder the user may not write to (an installed
// copy), the program ran with nothing kept and nothing said. It says once
// at start, on stderr, that neither its log nor its settings can be kept.
TEST(Startup, AProgramFolderThatTakesNoFileIsSaidOnceAtStart) {
  const struct passwd* pw = getpwnam("nobody");
  ASSERT_NE(pw, nullptr);
  testutil::ScratchDir dir, out;
  const std::string copy = CopyProgram(dir.path());
  ASSERT_EQ(0, access(copy.c_str(), X_OK));
  ASSERT_EQ(0, chmod(dir.path().c_str(), 0755));  // the user's to read, root's to write
  const std::string errors = out.file("stderr.txt");
  pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    if (chdir(dir.path().c_str()) != 0 || setgroups(0, nullptr) != 0 || setgid(pw->pw_gid) != 0 ||
        setuid(pw->pw_uid) != 0)
      _exit(126);
    setenv("HOME", "/tmp", 1);
    ExecInEnglish(copy, kNoScript);
  }
  int status = 0;
  const bool ended = WaitForChild(pid, &status);
  ASSERT_TRUE(ended);
  const std::string said = testutil::ReadFile(errors);
  const std::string denied = std::string(std::strerror(EACCES)) + ".";
  EXPECT_NE(said.find("ZEL-EMF: The log file '" + dir.file("ZEL-EMF.log") + "' cannot be written: " + denied + "\n"),
            std::string::npos)
      << said;
  EXPECT_NE(
      said.find("ZEL-EMF: The settings file '" + dir.file("ZEL EMF.cfg") + "' cannot be written: " + denied + "\n"),
      std::string::npos)
      << said;
  EXPECT_EQ(said.find("The settings file '"), said.rfind("The settings file '")) << "said once";
  EXPECT_EQ(testutil::ListDir(dir.path()), (std::vector<std::string>{"ZEL-EMF", "ZEL-EMF_en.dll"}));
}

TEST(Startup, ConfigurationBesideTheProgramIsRead) {
  testutil::ScratchDir dir;
  testutil::WriteFile(dir.file("ZEL-EMF.logcfg"), "[Settings]\nLogLevel=warn\n");
  ASSERT_EQ(RunCopy(dir, kNoScript), 0);
  const std::string log = testutil::ReadFile(dir.file("ZEL-EMF.log"));
  EXPECT_NE(log.find("\t[error]\tno SQL loaded\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("[info]"), std::string::npos) << log;
  EXPECT_EQ(log.find("[debug]"), std::string::npos) << log;
}

struct Failure {
  const char* what;
  Resources resources;  // what the program lacks or reads broken
  const char* logLine;  // a regular expression for the error line
  const char* lastPhase;
};

void PrintTo(const Failure& c, std::ostream* os) { *os << c.what; }

class StartupFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(StartupFailure, LogsTheReasonEndsWithoutMainWindowAndSavesTheSettings) {
  testutil::ScratchDir dir;
  ASSERT_EQ(RunCopy(dir, GetParam().resources), 0);
  const std::string log = testutil::ReadFile(dir.file("ZEL-EMF.log"));
  EXPECT_TRUE(std::regex_search(log, std::regex(std::string("\t\\[error\\]\t") + GetParam().logLine + "\n"))) << log;
  EXPECT_EQ(log.find("Starting main window..."), std::string::npos);
  EXPECT_TRUE(testutil::FileExists(dir.file("ZEL EMF.cfg")));
  // The phases before the failing one ran.
  EXPECT_NE(log.find(GetParam().lastPhase), std::string::npos) << log;
}

// A data script could attach a database file and write it; the program
// refuses it with a log line, ends the start with its failure box, and no
// file is written.
TEST(Startup, DataScriptThatAttachesAFileIsRefused) {
  testutil::ScratchDir dir;
  ASSERT_EQ(RunCopy(dir, {"--with", "105", Data("AttachScript.sql")}), 0);
  const std::string log = testutil::ReadFile(dir.file("ZEL-EMF.log"));
  EXPECT_TRUE(std::regex_search(log, std::regex(R"(\t\[error\]\tdata script refused: ATTACH 'attached\.db')"))) << log;
  EXPECT_FALSE(testutil::FileExists(dir.file("attached.db")));
}

INSTANTIATE_TEST_SUITE_P(
    EachPhase, StartupFailure,
    ::testing::Values(
        Failure{"NoScript", kNoScript, "no SQL loaded", "TraceLog START"},
        Failure{"BadScript",
                {"--with", "105", Data("BadScript.sql")},
                R"(Failed to open DB \[1\] 'near "THIS": syntax error')",
                "TraceLog START"},
        // A script that attaches a database file.
        Failure{"AttachScript",
                {"--with", "105", Data("AttachScript.sql")},
                R"(Failed to open DB \[23\] 'not authorized')",
                "TraceLog START"},
        Failure{"NoUnits", {"--with", "105", Data("NoUnits.sql")}, "Failed to load units", "Loaded DB Version 0.0.0.0"},
        Failure{"NoChemical", {"--without", "107"}, "no CSV loaded", "Loaded DB Version"},
        Failure{"NoConductivity", {"--without", "109"}, "no CSV loaded", "Loaded DB Version"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.what); });

// Started over ssh without X forwarding, or by a launcher with a stale
// DISPLAY: the program ran on invisibly and never ended. Now it says why,
// on stderr and in its log, and ends at once with a failure code.
struct NoDisplayCase {
  const char* what;
  const char* display;  // NULL: not set
  const char* reason;   // a regular expression for the reason
};

class StartupWithoutDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(StartupWithoutDisplay, SaysSoOnStderrAndInTheLogAndEndsWithAFailureAtOnce) {
  const NoDisplayCase& c = GetParam();
  testutil::ScratchDir dir;
  const std::string copy = dir.file("ZEL-EMF");
  testutil::WriteFile(copy, testutil::ReadFile(ZEL_PROGRAM));
  chmod(copy.c_str(), 0755);
  const std::string errors = dir.file("stderr.txt");
  pid_t pid = fork();
  if (pid == 0) {
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("WAYLAND_DISPLAY");
    if (c.display != nullptr)
      setenv("DISPLAY", c.display, 1);
    else
      unsetenv("DISPLAY");
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    execl(copy.c_str(), copy.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Before the fix the program never ended; a minute tells that apart even
  // on a loaded machine. That it ends before any start-up work is read off
  // its log below, not off a clock.
  int status = 0;
  const bool ended = WaitForChild(pid, &status);
  ASSERT_TRUE(ended) << c.what << ": still running after a minute";
  ASSERT_TRUE(WIFEXITED(status)) << c.what << ": ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(1, WEXITSTATUS(status)) << c.what;
  const std::string said = testutil::ReadFile(errors);
  EXPECT_TRUE(std::regex_search(said, std::regex("^.*ZEL-EMF: No display could be opened " + std::string(c.reason))))
      << said;
  const std::string log = testutil::ReadFile(dir.file("ZEL-EMF.log"));
  EXPECT_TRUE(std::regex_search(log, std::regex("\t\\[error\\]\tNo display could be opened " + std::string(c.reason))))
      << log;
  EXPECT_NE(log.find("TraceLog END"), std::string::npos) << log;
  EXPECT_EQ(log.find("Starting application"), std::string::npos) << "no start-up phase ran";
}

INSTANTIATE_TEST_SUITE_P(NoneOrUnreachable, StartupWithoutDisplay,
                         ::testing::Values(NoDisplayCase{"no DISPLAY", nullptr,
                                                         R"(\(neither DISPLAY nor WAYLAND_DISPLAY is set\))"},
                                           NoDisplayCase{"a display nobody serves", ":197", R"(\(DISPLAY=":197"\))"}));
}  // namespace

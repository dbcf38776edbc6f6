// The program opens its log beside itself during static start-up and closes
// it at exit: START first, END last, and a .logcfg beside it is honoured.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "ScratchDir.h"

namespace {
// Copies the program into a scratch folder and runs it there.
int RunCopy(const testutil::ScratchDir& dir) {
  std::string copy = dir.file("ZEL-EMF");
  testutil::WriteFile(copy, testutil::ReadFile(ZEL_PROGRAM));
  chmod(copy.c_str(), 0755);
  pid_t pid = fork();
  if (pid == 0) {
    execl(copy.c_str(), copy.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Startup, LogBesideTheProgramWithStartAndEndLines) {
  testutil::ScratchDir dir;
  ASSERT_EQ(RunCopy(dir), 0);
  std::vector<std::string> lines = testutil::SplitLines(testutil::ReadFile(dir.file("ZEL-EMF.log")));
  ASSERT_GE(lines.size(), 2u);
  const std::string pid = R"(PID=\d+ ')" + dir.file("ZEL-EMF") + R"(' \d+\.\d+\.\d+\.\d+ TIME .+)";
  EXPECT_TRUE(std::regex_match(lines.front(), std::regex(R"(.*\t\[info\]\tTraceLog START )" + pid))) << lines.front();
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex(R"(.*\t\[info\]\tTraceLog END )" + pid))) << lines.back();
}

TEST(Startup, ConfigurationBesideTheProgramIsRead) {
  testutil::ScratchDir dir;
  testutil::WriteFile(dir.file("ZEL-EMF.logcfg"), "[Settings]\nLogLevel=warn\n");
  ASSERT_EQ(RunCopy(dir), 0);
  EXPECT_EQ(testutil::ReadFile(dir.file("ZEL-EMF.log")), "");  // only info lines were sent
}
}  // namespace

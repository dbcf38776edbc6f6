// Several processes sharing one log file through the named mutex.
#include "LogFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <regex>

namespace {
class TraceLogProcessTest : public LogFixture {};

const int kLinesEach = 1500;

TEST_F(TraceLogProcessTest, TwoProcessesAppendWithoutLosingOrInterleavingLines) {
  OpenPlain("$MESSAGE");
  const std::string payload(120, 'p');
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The second copy of the program: its own manager on the same file.
    CTraceLog second;
    if (!second.Open(LogPath().c_str(), FALSE, TRUE, FALSE, NULL, 0, TRACELEVEL_TRACE)) _exit(2);
    second.SetLogFormat("$MESSAGE");
    CTraceLogger ch = second.GetLogger("C", TRACELEVEL_PARENT);
    for (int i = 0; i < kLinesEach; ++i) ch.Info("child %d %s", i, payload.c_str());
    _exit(0);
  }
  CTraceLogger ch = log_->GetLogger("P", TRACELEVEL_PARENT);
  for (int i = 0; i < kLinesEach; ++i) ch.Info("parent %d %s", i, payload.c_str());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  int parentLines = 0, childLines = 0, nextParent = 0, nextChild = 0;
  const std::regex ok("(parent|child) (\\d+) " + payload);
  for (const std::string& line : Lines()) {
    std::smatch m;
    if (std::regex_match(line, m, ok)) {
      int n = std::stoi(m[2]);
      if (m[1] == "parent") {
        EXPECT_EQ(n, nextParent++);
        ++parentLines;
      } else {
        EXPECT_EQ(n, nextChild++);
        ++childLines;
      }
    } else {
      // Only the START lines and the child's separator may stand between.
      bool separator = line.size() >= 7 && line.compare(line.size() - 7, 7, "[info]\t") == 0;
      bool known = line.find("TraceLog START") != std::string::npos || separator || line == std::string(50, '-');
      EXPECT_TRUE(known) << "damaged line: " << line.substr(0, 80);
    }
  }
  EXPECT_EQ(parentLines, kLinesEach);
  EXPECT_EQ(childLines, kLinesEach);
}

TEST_F(TraceLogProcessTest, LockOfADeadHolderDoesNotSilenceTheLog) {
  OpenPlain("$MESSAGE");
  char path[4096];
  ASSERT_GT(GetModuleFileName(NULL, path, sizeof path), 0u);
  std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HANDLE m = CreateMutex(NULL, FALSE, name.c_str());
    if (!m || WaitForSingleObject(m, 1000) != WAIT_OBJECT_0) _exit(2);
    _exit(0);  // dies holding the lock
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  ch.Info("written after the holder died");
  EXPECT_EQ(Body(), (std::vector<std::string>{"written after the holder died"}));
}

TEST_F(TraceLogProcessTest, LineIsDroppedWhileAnotherProcessHoldsTheLock) {
  OpenPlain("$MESSAGE");
  char path[4096];
  ASSERT_GT(GetModuleFileName(NULL, path, sizeof path), 0u);
  std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HANDLE m = CreateMutex(NULL, FALSE, name.c_str());
    if (!m || WaitForSingleObject(m, 1000) != WAIT_OBJECT_0) _exit(2);
    char c = 'r';
    if (write(ready[1], &c, 1) != 1) _exit(3);
    if (read(done[0], &c, 1) != 1) _exit(4);  // hold until told
    ReleaseMutex(m);
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  CTraceLogger ch = log_->GetLogger("C", TRACELEVEL_PARENT);
  ch.Info("dropped after 150 ms");
  ASSERT_EQ(write(done[1], "d", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ch.Info("written again");
  EXPECT_EQ(Body(), (std::vector<std::string>{"written again"}));
  close(ready[0]);
  close(ready[1]);
  close(done[0]);
  close(done[1]);
}
}  // namespace

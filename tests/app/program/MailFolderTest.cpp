// MailFolderTest.cpp - a mail's attachments over the program's runs: they
// stay for the mail client while the program runs and after it has ended
// (the client may read them when the user sends the mail), and the
// program's next start removes them, never those of a copy of the program
// that is still running. The later runs are this binary started again, as
// the user starts the program, with the temporary folder of the test.
#include "ProgramHarness.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "MailClientHook.h"
#include "RunProgram.h"
#include "ScratchDir.h"

namespace program {
namespace {

// Set for the runs the test below starts: they mail to the hook and into
// the temporary folder that test set up.
const char kLaterRun[] = "ZEL_PROGRAM_MAIL_RUN";

std::string TempFolder() {
  const char* temp = std::getenv("TMPDIR");
  return temp != nullptr ? temp : "/tmp";
}

// The attachment folders in the temporary folder, as paths.
std::vector<std::string> MailFolders() {
  std::vector<std::string> folders;
  for (const std::string& name : testutil::ListDir(TempFolder()))
    if (name.compare(0, 9, "zel-mail-") == 0) folders.push_back(TempFolder() + "/" + name);
  return folders;
}

// Whether a process holds the folder's lock.
bool IsLocked(const std::string& folder) {
  const int fd = open((folder + "/.lock").c_str(), O_RDWR | O_CLOEXEC);
  const bool locked = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (fd >= 0) close(fd);
  return locked;
}

// This binary run as the program, with the tests the filter names.
int RunProgramAgain(const std::string& filter, std::string* pOutput) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return -1;
  self[n] = '\0';
  return testutil::RunProgram({self, "--gtest_filter=" + filter}, pOutput);
}

class MailFolderTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (std::getenv(kLaterRun) == nullptr) m_hook = std::make_unique<testutil::MailClientHook>();
  }
  void TearDown() override {
    m_hook.reset();
    ProgramTest::TearDown();
  }
  // The sized water case mailed; the new attachment folder.
  std::string Mail() {
    const std::vector<std::string> before = MailFolders();
    SizeWaterCaseAndSelect();
    Command(ID_FILE_EMAIL);
    for (const TestSeams::MessageBoxRecord& box : TestSeams::MessageBoxes()) ADD_FAILURE() << box.text.GetString();
    std::vector<std::string> made;
    for (const std::string& folder : MailFolders())
      if (std::find(before.begin(), before.end(), folder) == before.end()) made.push_back(folder);
    EXPECT_EQ(1u, made.size());
    return made.empty() ? std::string() : made[0];
  }

  std::unique_ptr<testutil::MailClientHook> m_hook;
};

const std::vector<std::string> kAttachments{".lock", "ZEL EMF.pdf", "ZEL EMF.xml"};

// Also the first run of the test below.
TEST_F(MailFolderTest, AMailsAttachmentsStayLockedWhileTheProgramRuns) {
  const std::string folder = Mail();
  EXPECT_EQ(kAttachments, testutil::ListDir(folder));
  EXPECT_TRUE(IsLocked(folder));
}

// Mail, exit, start, exit: nothing of the first run is left; the folder of
// this program, which still runs, stays whole.
TEST_F(MailFolderTest, TheNextStartRemovesTheAttachmentsOfEndedRunsOnly) {
  const std::string ours = Mail();
  m_hook->Set(kLaterRun, "1");
  m_hook->Set("ZEL_PROGRAM_TEST_COPY", nullptr);  // each run in a folder of its own, as ctest starts it

  std::string output;
  EXPECT_EQ(0, RunProgramAgain("MailFolderTest.AMailsAttachmentsStayLockedWhileTheProgramRuns", &output)) << output;
  ASSERT_EQ(2u, m_hook->Urls().size()) << "the earlier run mailed";
  std::vector<std::string> folders = MailFolders();
  ASSERT_EQ(2u, folders.size());
  const std::string earlier = folders[0] == ours ? folders[1] : folders[0];
  // Ended, the run left its attachments for the mail client.
  EXPECT_EQ(kAttachments, testutil::ListDir(earlier));
  EXPECT_FALSE(IsLocked(earlier));

  ASSERT_EQ(0, RunProgramAgain("NoTestHasThisName", &output)) << output;
  EXPECT_EQ(std::vector<std::string>{ours}, MailFolders());
  EXPECT_EQ(kAttachments, testutil::ListDir(ours));
  EXPECT_TRUE(IsLocked(ours));
  // Nor is anything else of the runs left.
  for (const std::string& name : testutil::ListDir(TempFolder()))
    EXPECT_TRUE(name.compare(0, 3, "mid") != 0 && name.compare(0, 3, "pdf") != 0) << name;
}

}  // namespace
}  // namespace program

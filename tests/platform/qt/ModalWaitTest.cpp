// ModalWaitTest.cpp - waiting on the user-interface thread for a child
// program as a modal call waits: the windows keep receiving their messages
// (painting, posted work), the owner takes no input meanwhile and is enabled
// again afterwards. Directly through WaitModal and through the mail
// module's hand-off, whose xdg-email here is a script that takes a second
// (a mail client that starts slowly froze the main window for up to 15 s).
#include "afx/Afxwin.h"
#include "win/Mapi.h"
#include "win/ModalWait.h"
#include "win/Resource.h"
#include "win/SearchPath.h"
#include "win/TestSeams.h"

#include "MailClientHook.h"
#include "ScratchDir.h"
#include "ids.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

const UINT kWork = WM_APP + 7;

// A window that notes the posted work it receives and whether it could
// take input at the time.
class CBusyOwner : public CDialog {
 public:
  CBusyOwner() : CDialog(IDD_KEYS) {}
  int handled = 0;
  BOOL enabledWhenHandled = TRUE;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kWork) {
      ++handled;
      enabledWhenHandled = IsWindowEnabled();
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

class ModalWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.Create(IDD_KEYS, nullptr));
    owner_.ShowWindow(SW_SHOW);
    TestSeams::ProcessEvents();
  }
  void TearDown() override { owner_.DestroyWindow(); }
  CBusyOwner owner_;
};

TEST_F(ModalWaitTest, MessagesAreDispatchedWhileTheOwnerIsDisabled) {
  std::atomic<bool> finished{false};
  // The clock starts before the worker, so the work cannot be done sooner
  // than 300 ms after it.
  const auto start = std::chrono::steady_clock::now();
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    finished = true;
  });
  owner_.PostMessage(kWork);
  const BOOL done = WaitModal(
      owner_.m_hWnd, [&] { return finished.load(); }, 5000);
  const auto took = std::chrono::steady_clock::now() - start;
  worker.join();
  EXPECT_TRUE(done) << "returned when the work was done, not at the time limit";
  EXPECT_GE(took, std::chrono::milliseconds(300));
  EXPECT_EQ(1, owner_.handled) << "the posted work ran during the wait";
  EXPECT_FALSE(owner_.enabledWhenHandled) << "no input to the owner meanwhile";
  EXPECT_TRUE(owner_.IsWindowEnabled());
}

TEST_F(ModalWaitTest, TheTimeRunsOutAndTheOwnerIsEnabledAgain) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(WaitModal(
      owner_.m_hWnd, [] { return false; }, 200));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(200));
  EXPECT_TRUE(owner_.IsWindowEnabled());
}

// The mail client's hand-off: xdg-email (a script that takes a second and
// records its arguments) runs while the owner goes on receiving messages.
TEST_F(ModalWaitTest, TheMailHandOffKeepsTheOwnerWindowAlive) {
  testutil::MailClientHook hook;
  const std::string bin = hook.dir().file("bin");
  mkdir(bin.c_str(), 0700);
  const std::string record = hook.dir().file("args.txt");
  testutil::WriteFile(bin + "/xdg-email", "#!/bin/sh\nsleep 1\nprintf '%s\\n' \"$@\" > '" + record + "'\n");
  chmod((bin + "/xdg-email").c_str(), 0755);
  hook.Set("PATH", (bin + ":/usr/bin:/bin").c_str());
  char found[4096];
  ASSERT_GT(SearchPath(nullptr, "MAPI32.DLL", nullptr, sizeof found, found, nullptr), 0u);
  ASSERT_EQ(bin + "/xdg-email", std::string(found));
  HMODULE hMapi = LoadLibrary("MAPI32.DLL");
  ASSERT_NE(nullptr, hMapi);
  auto send = reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void (*)()>(GetProcAddress(hMapi, "MAPISendMail")));
  ASSERT_NE(nullptr, send);
  char subject[] = "Sizing";
  char text[] = "Hello";
  MapiMessage msg = {};
  msg.lpszSubject = subject;
  msg.lpszNoteText = text;
  owner_.PostMessage(kWork);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(static_cast<ULONG>(SUCCESS_SUCCESS),
            send(0, reinterpret_cast<ULONG_PTR>(owner_.m_hWnd), &msg, MAPI_DIALOG | MAPI_LOGON_UI, 0));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(900)) << "waited for xdg-email";
  EXPECT_EQ(1, owner_.handled) << "the owner's messages were dispatched during the hand-off";
  EXPECT_FALSE(owner_.enabledWhenHandled);
  EXPECT_TRUE(owner_.IsWindowEnabled());
  EXPECT_EQ("--utf8\n--subject\nSizing\n--body\nHello\n", testutil::ReadFile(record));
}

}  // namespace

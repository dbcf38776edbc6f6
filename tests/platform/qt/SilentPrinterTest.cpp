// Tests of printing when the print scheduler accepts connections and never
// answers (a local socket server that holds them): the printer calls give
// up within seconds instead of freezing the program for 40 s, say once that
// the printer could not be reached, and the event loop (painting, timers)
// keeps running while they wait. A process of its own: the print libraries
// read CUPS_SERVER once.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ScratchDir.h"
#include "SilentServer.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <cstdlib>

namespace {

// One silent scheduler for the whole process: libcups reads CUPS_SERVER
// once, so a second one (a repeated run) would never be asked.
struct SilentSetUp {
  testutil::ScratchDir dir;
  testutil::SilentServer server{dir.file("silent.sock")};
  SilentSetUp() { setenv("CUPS_SERVER", dir.file("silent.sock").c_str(), 1); }
};
SilentSetUp& Silent() {
  static SilentSetUp s;
  return s;
}

class SilentScheduler : public ::testing::Test {
 protected:
  void SetUp() override {
    Silent();
    // Each test asks the scheduler anew, however soon after another.
    TestSeams::ForgetPrinterSchedulerVerdict();
  }
};

size_t UnreachableMessages() {
  size_t n = 0;
  for (const auto& box : TestSeams::MessageBoxes())
    if (box.text == "The printer could not be reached.") ++n;
  return n;
}

TEST_F(SilentScheduler, PrintingGivesUpSaysSoAndKeepsTheEventLoopRunning) {
  ASSERT_TRUE(Silent().server.ok());
  ::MessageBox(nullptr, "start", "start", MB_OK);  // the toolkit's application object, offscreen
  TestSeams::ClearMessageBoxes();
  bool fired = false;
  QTimer::singleShot(300, [&] { fired = true; });

  const auto start = std::chrono::steady_clock::now();
  PRINTDLG pd = {};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  EXPECT_FALSE(PrintDlg(&pd));
  EXPECT_EQ(nullptr, pd.hDC);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(waited, 30.0) << "gave up instead of waiting for ever";
  EXPECT_TRUE(fired) << "the event loop ran while the printer call waited";
  EXPECT_EQ(1u, UnreachableMessages());

  // The other ways to a printer within the same print fail at once, and say
  // nothing more.
  const auto again = std::chrono::steady_clock::now();
  EXPECT_EQ(nullptr, CreateDC(nullptr, "ZelPdf", nullptr, nullptr));
  CWinApp app;
  PRINTDLG defaults = {};
  EXPECT_FALSE(app.GetPrinterDeviceDefaults(&defaults));
  // Asking the scheduler again would take its whole connection limit (3 s).
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count(), 2.5);
  EXPECT_EQ(1u, UnreachableMessages());
}

// The message was English in a German program: the platform shows the
// texts the program handed it, and its English ones once they are reset.
TEST_F(SilentScheduler, TheMessageIsInTheLanguageTheProgramHandedOver) {
  ASSERT_TRUE(Silent().server.ok());
  AfxSetPlatformText(AFX_PLATFORM_TEXT_PRINTER_NOT_REACHED, "Der Drucker konnte nicht erreicht werden.");
  AfxSetPlatformText(AFX_PLATFORM_TEXT_PRINTER_CAPTION, "Drucken");
  TestSeams::ClearMessageBoxes();
  PRINTDLG pd = {};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  EXPECT_FALSE(PrintDlg(&pd));
  AfxSetPlatformText(AFX_PLATFORM_TEXT_PRINTER_NOT_REACHED, nullptr);
  AfxSetPlatformText(AFX_PLATFORM_TEXT_PRINTER_CAPTION, "");
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  EXPECT_EQ(CString("Der Drucker konnte nicht erreicht werden."), TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString("Drucken"), TestSeams::MessageBoxes()[0].caption);

  TestSeams::ForgetPrinterSchedulerVerdict();
  TestSeams::ClearMessageBoxes();
  EXPECT_FALSE(PrintDlg(&pd));
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  EXPECT_EQ(CString("The printer could not be reached."), TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString("Print"), TestSeams::MessageBoxes()[0].caption);
}

}  // namespace

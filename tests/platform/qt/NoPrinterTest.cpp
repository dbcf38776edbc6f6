// Tests of printing without any printer (the scheduler's socket leads
// nowhere): the default printer, the dialog, printer DCs and the
// application's printer all fail; the dialog says once that the print
// service is not running, unless its caller asks for silence, and the
// reason is a report line.
#include "afx/Afxwin.h"
#include "win/PlatformLog.h"
#include "win/PlatformTexts.h"
#include "win/TestSeams.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_reports;
void KeepReport(LPCSTR pszLine) { g_reports.push_back(pszLine); }

class NoPrinter : public ::testing::Test {
 protected:
  // One socket for the whole process, repeated runs included: the print
  // libraries read CUPS_SERVER once.
  static void SetUpTestSuite() {
    static testutil::ScratchDir dir;
    s_dir = &dir;
    setenv("CUPS_SERVER", s_dir->file("no-scheduler.sock").c_str(), 1);
  }
  void SetUp() override {
    ::MessageBox(nullptr, "start", "start", MB_OK);  // the toolkit's application object, offscreen
    TestSeams::ClearMessageBoxes();
    g_reports.clear();
    m_pfnPrevious = AfxSetPlatformLogHandler(&KeepReport);
  }
  void TearDown() override {
    AfxSetPlatformLogHandler(m_pfnPrevious);
    TestSeams::SetPrintDialogHandler(nullptr);
  }
  static std::string Socket() { return s_dir->file("no-scheduler.sock"); }
  static testutil::ScratchDir* s_dir;
  AFX_PLATFORM_LOG_HANDLER m_pfnPrevious = nullptr;
};
testutil::ScratchDir* NoPrinter::s_dir = nullptr;

// The print dialog and the default printer's look-up said nothing, so a
// user took a print that never came for one gone to paper.
TEST_F(NoPrinter, EveryWayToAPrinterFailsAndTheDialogSaysSoOnce) {
  PRINTDLG pd = {};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  EXPECT_FALSE(PrintDlg(&pd));
  EXPECT_EQ(static_cast<DWORD>(PDERR_NODEFAULTPRN), CommDlgExtendedError());
  EXPECT_EQ(nullptr, pd.hDevMode);
  EXPECT_EQ(nullptr, pd.hDC);
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
  EXPECT_EQ(CString("The print service is not running."), TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString("Print"), TestSeams::MessageBoxes()[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), TestSeams::MessageBoxes()[0].type & MB_ICONMASK);
  ASSERT_EQ(1u, g_reports.size());
  EXPECT_EQ("Printing: the print service at '" + Socket() + "' is not running (it refuses the connection)",
            g_reports[0]);

  // No printer DC, and no box for it.
  EXPECT_EQ(nullptr, CreateDC(nullptr, "ZelPdf", nullptr, nullptr));
  EXPECT_FALSE(IsPrinterInstalled("ZelPdf"));
  EXPECT_EQ(1u, TestSeams::MessageBoxes().size());

  // Even a dialog answered with OK has nothing to choose; it says so once
  // (the application's silent question for its printer comes first).
  TestSeams::ClearMessageBoxes();
  TestSeams::ClearPrintDialogs();
  TestSeams::SetPrintDialogHandler([](PRINTDLG&, DEVMODE&) { return TRUE; });
  CWinApp app;
  for (const bool bSetup : {false, true}) {
    SCOPED_TRACE(bSetup);
    CPrintDialog dlg(bSetup);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.GetPrinterDC());
  }
  EXPECT_EQ(2u, TestSeams::MessageBoxes().size());
  EXPECT_TRUE(TestSeams::PrintDialogs().empty()) << "no dialog without a printer";

  TestSeams::ClearMessageBoxes();
  PRINTDLG defaults = {};
  EXPECT_FALSE(app.GetPrinterDeviceDefaults(&defaults));
  EXPECT_EQ(nullptr, defaults.hDevMode);
  CDC dc;
  EXPECT_FALSE(app.CreatePrinterDC(dc));
  EXPECT_EQ(nullptr, dc.m_hDC);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty()) << "the application's questions are silent";
}

// PD_NOWARNING: the same failure, and nothing said or logged.
TEST_F(NoPrinter, ACallerThatAsksForSilenceGetsNoBox) {
  for (const DWORD dwFlags : {DWORD(PD_RETURNDEFAULT | PD_NOWARNING), DWORD(PD_RETURNDC | PD_NOWARNING),
                              DWORD(PD_PRINTSETUP | PD_NOWARNING)}) {
    SCOPED_TRACE(dwFlags);
    PRINTDLG pd = {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = dwFlags;
    EXPECT_FALSE(PrintDlg(&pd));
    EXPECT_EQ(static_cast<DWORD>(PDERR_NODEFAULTPRN), CommDlgExtendedError());
  }
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  EXPECT_TRUE(g_reports.empty());
}

// The box speaks the language the program handed over, and English again
// once the texts are reset.
TEST_F(NoPrinter, TheBoxIsInTheLanguageTheProgramHandedOver) {
  struct Case {
    const char* text;
    const char* caption;
  };
  const Case cases[] = {{"Der Druckdienst l\xe4uft nicht.", "Drucken"}, {nullptr, nullptr}};
  for (const Case& c : cases) {
    AfxSetPlatformText(AFX_PLATFORM_TEXT_PRINT_SERVICE_NOT_RUNNING, c.text);
    AfxSetPlatformText(AFX_PLATFORM_TEXT_PRINTER_CAPTION, c.caption);
    TestSeams::ClearMessageBoxes();
    PRINTDLG pd = {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDC;
    EXPECT_FALSE(PrintDlg(&pd));
    ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
    EXPECT_EQ(CString(c.text != nullptr ? c.text : "The print service is not running."),
              TestSeams::MessageBoxes()[0].text);
    EXPECT_EQ(CString(c.caption != nullptr ? c.caption : "Print"), TestSeams::MessageBoxes()[0].caption);
  }
}

}  // namespace

// Tests of printing without any printer (the scheduler's socket leads
// nowhere): the default printer, the dialog, printer DCs and the
// application's printer all fail and say so.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class NoPrinter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new testutil::ScratchDir;
    setenv("CUPS_SERVER", s_dir->file("no-scheduler.sock").c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }
  void TearDown() override { TestSeams::SetPrintDialogHandler(nullptr); }
  static testutil::ScratchDir* s_dir;
};
testutil::ScratchDir* NoPrinter::s_dir = nullptr;

TEST_F(NoPrinter, EveryWayToAPrinterFails) {
  PRINTDLG pd = {};
  pd.lStructSize = sizeof(pd);
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  EXPECT_FALSE(PrintDlg(&pd));
  EXPECT_EQ(static_cast<DWORD>(PDERR_NODEFAULTPRN), CommDlgExtendedError());
  EXPECT_EQ(nullptr, pd.hDevMode);
  EXPECT_EQ(nullptr, pd.hDC);
  EXPECT_EQ(nullptr, CreateDC(nullptr, "ZelPdf", nullptr, nullptr));

  // Even a dialog answered with OK has nothing to choose.
  TestSeams::SetPrintDialogHandler([](PRINTDLG&, DEVMODE&) { return TRUE; });
  CPrintDialog dlg(FALSE);
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(nullptr, dlg.GetPrinterDC());

  CWinApp app;
  PRINTDLG defaults = {};
  EXPECT_FALSE(app.GetPrinterDeviceDefaults(&defaults));
  EXPECT_EQ(nullptr, defaults.hDevMode);
  CDC dc;
  EXPECT_FALSE(app.CreatePrinterDC(dc));
  EXPECT_EQ(nullptr, dc.m_hDC);
}

}  // namespace

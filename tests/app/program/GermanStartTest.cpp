// The program started in German, as its settings file asks, with a print
// scheduler that never answers: the toolbar shows whole from the start and
// after switching to English and back, at the window's own size and
// maximised, and the platform's printer message is German. Pictures go to
// the shots folder.
#include "ProgramHarness.h"

namespace program {
namespace {

using GermanStartTest = ProgramTest;

// A German toolbar was cut at the window's default size ("Konfi..."), also
// when the program started in German.
TEST_F(GermanStartTest, TheWholeToolbarShowsFromTheStartAndAfterSwitchingToEnglishAndBack) {
  EXPECT_EQ(CString("de"), CWinAppEx::GetCurrentLanguage());
  const bool bWasZoomed = Main().IsZoomed();
  for (int nLanguage : {0, 1, 2}) {  // as started, English, Deutsch
    if (nLanguage != 0) SwitchLanguage(nLanguage, 100);
    const std::string lang = nLanguage == 1 ? "en" : "de";
    EXPECT_EQ(CString(lang.c_str()), CWinAppEx::GetCurrentLanguage());
    for (const bool bMaximised : {bWasZoomed, !bWasZoomed}) {
      Main().ShowWindow(bMaximised ? SW_MAXIMIZE : SW_RESTORE);
      TestSeams::ProcessEvents();
      const std::string name =
          "german_start_toolbar_" + std::to_string(nLanguage) + "_" + lang + (bMaximised ? "_maximised" : "_default");
      ExpectToolbarWhole(name);
      Shot(Main(), name);
    }
  }
  Main().ShowWindow(bWasZoomed ? SW_MAXIMIZE : SW_RESTORE);
  TestSeams::ProcessEvents();
}

// The platform's box for a printer it cannot reach was English in the
// German program.
TEST_F(GermanStartTest, APrinterThatCannotBeReachedIsSaidInGerman) {
  EnterWaterCase();
  ClickToolBar(101);
  ASSERT_GT(Main().m_PageResults.m_DeviceList.GetItemCount(), 2);
  ClickListRow(Main().m_PageResults.m_DeviceList, 2);
  TestSeams::ClearMessageBoxes();
  // A verdict kept from an earlier case would fail the print without a box.
  TestSeams::ForgetPrinterSchedulerVerdict();
  ClickToolBar(ID_FILE_PRINT_TOOLBAR);
  ASSERT_FALSE(TestSeams::MessageBoxes().empty());
  EXPECT_EQ(CString("Der Drucker konnte nicht erreicht werden."), TestSeams::MessageBoxes()[0].text);
  EXPECT_EQ(CString("Drucken"), TestSeams::MessageBoxes()[0].caption);
}

}  // namespace
}  // namespace program

// The program started in German, as its settings file asks: the toolbar
// shows whole from the start and after switching to English and back, at
// the window's own size and maximised. Pictures go to the shots folder.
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

}  // namespace
}  // namespace program

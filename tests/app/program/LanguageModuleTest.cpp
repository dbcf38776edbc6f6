// The program with a language module beside it, as one is built (its
// dialogs, menu and strings; no icons, no data), started in English and in
// German: the start reads the data from the program itself (it ended
// because the module has no data script), the reports load their templates
// and the sizing report exports, and the toolbar's buttons show their
// labels without images, from the start and after each language change
// (the program aborted at both). Pictures go to the shots folder.
#include "ProgramHarness.h"

#include "ChemicalResistance.h"
#include "ChemicalResistanceReport.h"
#include "Conductivity.h"
#include "RunProgram.h"
#include "ScratchDir.h"

#include <regex>

namespace program {
namespace {

using LanguageModuleTest = ProgramTest;

// The toolbar's icon cell of a button holds one colour: no image is drawn.
void ExpectNoImageDrawn(const std::string& name, UINT nCommand) {
  SCOPED_TRACE(name);
  qnToolBar* pToolBar = Main().GetToolBar();
  ASSERT_NE(pToolBar, nullptr);
  ASSERT_TRUE(TestSeams::GrabWindowToPng(pToolBar->m_hWnd, ShotPath(name).c_str()));
  const ShotPicture shot = ReadShot(ShotPath(name));
  CRect r;
  ASSERT_TRUE(pToolBar->GetItemRect(static_cast<int>(pToolBar->CommandToIndex(nCommand)), &r));
  // The middle of the 32 x 32 cell, a few pixels in from its edges.
  const int x0 = r.left + (r.Width() - 32) / 2 + 4;
  const int y0 = r.top + 3 + 4;
  ASSERT_LE(x0 + 24, shot.width);
  ASSERT_LE(y0 + 24, shot.height);
  const COLORREF face = shot.At(x0, y0);
  int nOther = 0;
  for (int y = y0; y < y0 + 24; ++y)
    for (int x = x0; x < x0 + 24; ++x) nOther += shot.At(x, y) != face ? 1 : 0;
  EXPECT_EQ(0, nOther) << "pixels of another colour than the button face in the icon cell";
}

TEST_F(LanguageModuleTest, TheDataAndTheReportTemplatesAreTheProgramsOwn) {
  // The module is the resource source, with dialogs and menu and no data.
  const HINSTANCE hModule = AfxGetResourceHandle();
  ASSERT_NE(hModule, AfxGetInstanceHandle());
  EXPECT_NE(nullptr, ::FindResource(hModule, MAKEINTRESOURCE(IDR_MAIN_MENU), RT_MENU));
  EXPECT_NE(nullptr, ::FindResource(hModule, MAKEINTRESOURCE(IDD_ZELMID_DIALOG), RT_DIALOG));
  for (const UINT nId : {IDR_TRANSLATOR_XML, IDR_DATABASE_SCRIPT, IDR_SIZING_REPORT, IDR_CHEMICAL_RESISTANCE_CSV,
                         IDR_CHEMICAL_RESISTANCE_REPORT, IDR_CONDUCTIVITY_CSV})
    EXPECT_EQ(nullptr, ::FindResource(hModule, MAKEINTRESOURCE(nId), RT_RCDATA)) << nId;
  // The start read the program's own script and tables.
  for (const TestSeams::MessageBoxRecord& box : g_startupBoxes)
    EXPECT_EQ(-1, box.caption.Find("Error")) << box.text.GetString();
  EXPECT_NE(g_startupLog.find("Loaded DB Version 1.0.1.3"), std::string::npos) << g_startupLog;
  EXPECT_GT(g_ChemicalResistance.m_aFluids.GetSize(), 0);
  EXPECT_GT(g_Conductivity.m_aFluids.GetSize(), 0);
  // Both report templates load.
  CChemicalResistanceReport chemical;
  EXPECT_TRUE(chemical.LoadFromResource(IDR_CHEMICAL_RESISTANCE_REPORT, ""));
  EXPECT_GT(chemical.m_templates.GetSize(), 0);
  SizeWaterCaseAndSelect();
  testutil::ScratchDir dir;
  const std::string pdf = dir.file("sizing.pdf");
  ChooseFile(pdf);
  Command(ID_FILE_PDF);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty()) << TestSeams::MessageBoxes()[0].text.GetString();
  std::string out;
  EXPECT_EQ(0, testutil::RunProgram({"qpdf", "--check", pdf}, &out)) << out;
  ASSERT_EQ(0, testutil::RunProgram({"pdfinfo", pdf}, &out)) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("Pages: +3\n"))) << out;
}

TEST_F(LanguageModuleTest, TheToolbarShowsItsLabelsWithoutImagesFromTheStartAndAfterEachLanguageChange) {
  // The module is the resource source, and it has no toolbar icons.
  ASSERT_NE(AfxGetResourceHandle(), AfxGetInstanceHandle());
  EXPECT_EQ(nullptr, ::FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_OPEN), RT_GROUP_ICON));
  EXPECT_EQ(CString(StartLanguage()), CWinAppEx::GetCurrentLanguage());
  const bool bGermanStart = CString(StartLanguage()) == "de";
  const bool bWasZoomed = Main().IsZoomed();
  // As started, in the other language, and back (configuration items:
  // 1 English, 2 Deutsch).
  const int nLanguages[] = {0, bGermanStart ? 1 : 2, bGermanStart ? 2 : 1};
  for (int nStep = 0; nStep < 3; ++nStep) {
    const int nLanguage = nLanguages[nStep];
    if (nLanguage != 0) SwitchLanguage(nLanguage, 100);
    const bool bGerman = nLanguage == 0 ? bGermanStart : nLanguage == 2;
    EXPECT_EQ(CString(bGerman ? "de" : "en"), CWinAppEx::GetCurrentLanguage());
    const std::string name = std::string("language_module_") + StartLanguage() + "_start_" + std::to_string(nStep) +
                             (bGerman ? "_de" : "_en");
    SCOPED_TRACE(name);
    qnToolBar* pToolBar = Main().GetToolBar();
    ASSERT_NE(pToolBar, nullptr);
    ASSERT_EQ(11, pToolBar->GetButtonCount());  // eight buttons, three separators
    for (INT_PTR i = 0; i < Main().m_arrButtons.GetSize(); ++i) {
      const PAGEBUTTONINFO& rec = Main().m_arrButtons[i];
      EXPECT_EQ(nullptr, rec.m_hIcon) << rec.m_strLabel.GetString();
      TBBUTTON b = {};
      ASSERT_TRUE(pToolBar->GetButton(static_cast<int>(pToolBar->CommandToIndex(rec.m_nCommandId)), &b));
      EXPECT_EQ(I_IMAGENONE, b.iBitmap) << rec.m_strLabel.GetString();
      ASSERT_GE(b.iString, 0) << rec.m_strLabel.GetString();
      EXPECT_EQ(rec.m_strLabel, pToolBar->m_arrLabels[b.iString]);
    }
    EXPECT_EQ(CString(bGerman ? "Messstoffdaten" : "Fluid data"), Main().m_arrButtons[5].m_strLabel);
    EXPECT_EQ(CString(bGerman ? "Konfiguration" : "Configuration"), Main().m_arrButtons[7].m_strLabel);
    // The fluid page is shown again, its button pressed.
    EXPECT_EQ(&Main().m_PageFluid, Main().m_pActivePage);
    EXPECT_TRUE(pToolBar->IsButtonChecked(100));
    for (const bool bMaximised : {bWasZoomed, !bWasZoomed}) {
      Main().ShowWindow(bMaximised ? SW_MAXIMIZE : SW_RESTORE);
      TestSeams::ProcessEvents();
      const std::string shot = name + (bMaximised ? "_maximised" : "_default");
      ExpectToolbarWhole(shot);
      ExpectNoImageDrawn(shot + "_toolbar", ID_FILE_OPEN);
      Shot(Main(), shot);
    }
  }
  Main().ShowWindow(bWasZoomed ? SW_MAXIMIZE : SW_RESTORE);
  TestSeams::ProcessEvents();
}

}  // namespace
}  // namespace program

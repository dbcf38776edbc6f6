// The program as it comes up and as it switches language: start-up phases,
// splash, main dialog with the fluid page, greyed result commands, German
// labels and decimal commas, and a language change left through a toolbar
// button that rebuilds the toolbar. Pictures of every page in both
// languages go to the shots folder.
#include "ProgramHarness.h"

#include "ScratchDir.h"
#include "SplashScreen.h"

namespace program {
namespace {

using MainWindowTest = ProgramTest;

CString MenuText(UINT nPos) {
  CString s;
  Main().GetMenu()->GetMenuString(nPos, s, MF_BYPOSITION);
  return s;
}

CString ButtonLabel(UINT nCommand) {
  for (INT_PTR i = 0; i < Main().m_arrButtons.GetSize(); ++i)
    if (Main().m_arrButtons[i].m_nCommandId == nCommand) return Main().m_arrButtons[i].m_strLabel;
  return CString();
}

BOOL MenuItemEnabled(UINT nCommand) {
  UINT state = Main().GetMenu()->GetSubMenu(0)->GetMenuState(nCommand, MF_BYCOMMAND);
  return (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void ExpectResultCommandsGreyed() {
  for (UINT id : {ID_FILE_PRINT_MENU, ID_FILE_EMAIL, ID_FILE_PDF}) EXPECT_FALSE(MenuItemEnabled(id)) << id;
  for (UINT id : {ID_FILE_PRINT_TOOLBAR, ID_FILE_EMAIL, ID_FILE_PDF})
    EXPECT_FALSE(Main().GetToolBar()->IsButtonEnabled(static_cast<int>(id))) << id;
  EXPECT_TRUE(MenuItemEnabled(ID_FILE_SAVE));
  EXPECT_TRUE(Main().GetToolBar()->IsButtonEnabled(ID_FILE_OPEN));
}

TEST_F(MainWindowTest, StartsThroughEveryPhaseIntoTheFluidPage) {
  const std::string log = LogText();
  std::vector<std::string> inOrder = {"_MSC_VER\t0x51E", "WINVER\t\t0x410",   "_WIN32_IE\t0x500",
                                      "OLEDBVER\t0x270", "Loaded DB Version", "Starting main window..."};
  size_t pos = 0;
  for (const std::string& line : inOrder) {
    size_t at = log.find(line, pos);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) pos = at;
  }
  // The only error of a first start: no settings file yet.
  for (const std::string& line : testutil::SplitLines(log))
    if (line.find("[error]") != std::string::npos) {
      EXPECT_NE(line.find("Failed loading XML"), std::string::npos) << line;
    }

  // The splash showed the phases and is gone.
  CSplashScreen* pSplash = theApp.GetSplash();
  EXPECT_STREQ("Loading electrical conductivity data...", pSplash->GetText(0));
  EXPECT_FALSE(pSplash->GetSafeHwnd() != nullptr && pSplash->IsWindowVisible());

  EXPECT_EQ(&Main().m_PageFluid, Main().m_pActivePage);
  EXPECT_TRUE(Main().m_PageFluid.IsWindowVisible());
  EXPECT_TRUE(Main().GetToolBar()->IsButtonChecked(100));
  EXPECT_FALSE(Main().GetToolBar()->IsButtonChecked(101));
  ExpectResultCommandsGreyed();

  // The defaults of a first start, and the fluid page shows them.
  EXPECT_EQ(7, g_Configuration.GetInt("units", "flow"));
  EXPECT_EQ(1, g_Configuration.GetInt("filter", "size-type"));
  EXPECT_EQ(UNIT_DB_VOLUME_FLOW_M3_H, g_PhysicalData.m_flow.m_nDbIndex);
  EXPECT_EQ(UNIT_TYPE_VOLUME_FLOW, g_PhysicalData.m_flow.m_nType);
  EXPECT_EQ(CString("abs."), Selected(Main().m_PageFluid, IDC_PRESSURE_REFERENCE));
}

TEST_F(MainWindowTest, FirstStartShowsTheNoticeAndWritesTheSettingsFile) {
  ASSERT_EQ(1u, g_startupBoxes.size());
  const TestSeams::MessageBoxRecord& box = g_startupBoxes[0];
  EXPECT_EQ(CString("It seems you a running the software for the first time from this location.\n"
                    "Default application settings are being used."),
            box.text);
  EXPECT_EQ(CString("ZEL EMF: Notice"), box.caption);
  EXPECT_EQ(UINT(MB_ICONEXCLAMATION), box.type & MB_ICONMASK);
  EXPECT_EQ(nullptr, box.owner);
  // Leaving the configuration page saves the settings, defaults included.
  ClickToolBar(102);
  ClickToolBar(100);
  const std::string cfg = testutil::ReadFile(CApplicationConfiguration::GetDefaultPath().GetString());
  EXPECT_NE(cfg.find("<value name=\"velocity\">92</value>"), std::string::npos) << cfg;
}

TEST_F(MainWindowTest, PicturesOfTheSplashAndEveryPageInBothLanguages) {
  theApp.ShowSplash();
  Shot(*theApp.GetSplash(), "splash");
  theApp.HideSplash();
  for (const char* lang : {"en", "de"}) {
    if (std::string(lang) == "de") SwitchLanguage(2, 100);
    Enter(Main().m_PageFluid, IDC_DENSITY, "1.25");
    Shot(Main(), std::string("main_fluid_") + lang);
    ClickToolBar(102);
    Shot(Main(), std::string("main_configuration_") + lang);
    ClickToolBar(100);
  }
}

TEST_F(MainWindowTest, GermanRelabelsMenuToolbarAndPagesAndShowsDecimalCommas) {
  EXPECT_EQ(CString("&File"), MenuText(0));
  SwitchLanguage(2, 100);  // "Deutsch", left through "Fluid data"
  EXPECT_EQ(CString("de"), CWinAppEx::GetCurrentLanguage());
  EXPECT_EQ(CString("de"), g_Configuration.GetString("application", "language"));
  EXPECT_EQ(&Main().m_PageFluid, Main().m_pActivePage);
  EXPECT_TRUE(Main().GetToolBar()->IsButtonChecked(100));
  EXPECT_EQ(CString("&Datei"), MenuText(0));
  EXPECT_EQ(CString("&Hilfe"), MenuText(3));
  EXPECT_EQ(CString("Messstoffdaten"), ButtonLabel(100));
  EXPECT_EQ(CString("Ger\xe4te berechnen"), ButtonLabel(101));
  EXPECT_EQ(CString("Dichte:"), Text(Main().m_PageFluid, IDC_DENSITY_LBL));
  EXPECT_EQ(CString("Sprache:"), Text(Main().m_PageConfiguration, IDC_LANGUAGE_LBL));
  ExpectResultCommandsGreyed();

  Enter(Main().m_PageFluid, IDC_DENSITY, "1.5");
  EXPECT_DOUBLE_EQ(1.5, g_PhysicalData.m_density.m_dBaseValue);
  EXPECT_EQ(CString("1,5"), Text(Main().m_PageFluid, IDC_DENSITY_CALC));
  Main().m_PageFluid.OnEnterPage();
  EXPECT_EQ(CString("1,5"), Text(Main().m_PageFluid, IDC_DENSITY));

  // "Automatic" has the empty code: stored as such, and the program is
  // English again.
  SwitchLanguage(0, 100);
  EXPECT_EQ(CString("en"), CWinAppEx::GetCurrentLanguage());
  EXPECT_EQ(CString(""), g_Configuration.GetString("application", "language"));
  EXPECT_EQ(CString("&File"), MenuText(0));
  EXPECT_EQ(CString("Fluid data"), ButtonLabel(100));
}

TEST_F(MainWindowTest, LeavingTheConfigurationThroughEachButtonThatRebuildsTheToolbarIsSafe) {
  // Valid data, so that "Calculate meters" may be entered.
  for (auto [id, text] : {std::pair<UINT, const char*>{IDC_FLOW_NOM, "10"},
                          {IDC_DENSITY, "1"},
                          {IDC_VISCOSITY, "1"},
                          {IDC_TEMPERATURE, "20"},
                          {IDC_PRESSURE, "2"}})
    Enter(Main().m_PageFluid, id, text);
  for (UINT leaveBy : {100u, 101u, 102u}) {
    SwitchLanguage(2, leaveBy);
    SwitchLanguage(1, leaveBy);
  }
  EXPECT_EQ(CString("en"), CWinAppEx::GetCurrentLanguage());
  ASSERT_NE(Main().GetToolBar(), nullptr);
  for (UINT id : {UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE), UINT(ID_FILE_PRINT_TOOLBAR), UINT(ID_FILE_EMAIL),
                  UINT(ID_FILE_PDF), 100u, 101u, 102u})
    EXPECT_GE(Main().GetToolBar()->CommandToIndex(id), 0) << id;
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
}

// The About box opened at the screen's top-left corner: it opens centred
// over the main window, in the interface language.
TEST_F(MainWindowTest, TheAboutBoxOpensCentredOverTheMainWindow) {
  theApp.ApplyLanguage("de");
  CRect about, main;
  Main().GetWindowRect(&main);
  int shown = 0;
  g_nestedDialog = [&](CWnd* pDlg) {
    ++shown;
    pDlg->GetWindowRect(&about);
    Shot(*pDlg, "about-de");
    EXPECT_TRUE(TestSeams::GrabScreenToPng(ShotPath("about-de-screen").c_str()));
  };
  Command(ID_HELP_ABOUT);
  theApp.ApplyLanguage("en");
  ASSERT_EQ(1, shown);
  EXPECT_NEAR(main.CenterPoint().x, about.CenterPoint().x, 1);
  EXPECT_NEAR(main.CenterPoint().y, about.CenterPoint().y, 1);
  EXPECT_GT(about.left, main.left);
  EXPECT_GT(about.top, main.top);
}

TEST_F(MainWindowTest, OnADesktopOf1024x768TheMainWindowOpensMaximised) { EXPECT_TRUE(Main().IsZoomed()); }

TEST_F(MainWindowTest, EnterAndEscapeDoNotCloseTheMainWindow) {
  TestSeams::PressKey(Main().m_PageFluid.GetDlgItem(IDC_VK_NO)->m_hWnd, VK_RETURN);
  TestSeams::PressKey(Main().m_PageFluid.GetDlgItem(IDC_VK_NO)->m_hWnd, VK_ESCAPE);
  TestSeams::ProcessEvents();
  EXPECT_TRUE(Main().IsWindowVisible());
}

}  // namespace
}  // namespace program

// The program as it comes up and as it switches language: start-up phases,
// splash, main dialog with the fluid page, greyed result commands, German
// labels and decimal commas, and a language change left through a toolbar
// button that rebuilds the toolbar. Pictures of every page in both
// languages go to the shots folder.
#include "ProgramHarness.h"

#include "ScratchDir.h"
#include "SplashScreen.h"
#include "version.h"
#include "win/CodePage.h"

#include <algorithm>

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

// The picture of a window shows it as laid out: the window's size, more
// than a blank fill, and where the layout puts the control, the control's
// own pixels (grabbed on their own, their rounded corners aside) with its
// text in dark ink.
void ExpectShotShows(CWnd& wnd, const std::string& name, CWnd* pControl) {
  const ShotPicture shot = ReadShot(ShotPath(name));
  CRect rcWnd;
  wnd.GetWindowRect(&rcWnd);
  ASSERT_EQ(rcWnd.Width(), shot.width) << name;
  ASSERT_EQ(rcWnd.Height(), shot.height) << name;
  const size_t nOther = static_cast<size_t>(
      std::count_if(shot.pixels.begin(), shot.pixels.end(), [&](COLORREF c) { return c != shot.pixels[0]; }));
  EXPECT_GT(nOther, shot.pixels.size() / 20) << name << ": all but blank";

  ASSERT_NE(pControl, nullptr) << name;
  Shot(*pControl, name + "_control");
  const ShotPicture own = ReadShot(ShotPath(name + "_control"));
  CRect rcControl;
  pControl->GetWindowRect(&rcControl);
  ASSERT_EQ(rcControl.Width(), own.width);
  ASSERT_EQ(rcControl.Height(), own.height);
  const int x0 = rcControl.left - rcWnd.left, y0 = rcControl.top - rcWnd.top;
  ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + own.width <= shot.width && y0 + own.height <= shot.height) << name;
  int nDiffer = 0, nInk = 0;
  for (int y = 0; y < own.height; ++y)
    for (int x = 0; x < own.width; ++x) {
      const COLORREF c = own.At(x, y);
      // The rounded corners blend with what lies behind, which differs
      // between the control on its own and on its page.
      const bool corner = (x < 2 || x >= own.width - 2) && (y < 2 || y >= own.height - 2);
      nDiffer += !corner && c != shot.At(x0 + x, y0 + y);
      nInk += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
    }
  EXPECT_EQ(0, nDiffer) << name << ": the control at (" << x0 << ", " << y0 << ")";
  EXPECT_GT(nInk, 10) << name << ": the control's text";
}

TEST_F(MainWindowTest, StartsThroughEveryPhaseIntoTheFluidPage) {
  // The start-up's own lines: the tests after it log errors of their own.
  const std::string& log = g_startupLog;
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

TEST_F(MainWindowTest, TheStartLoadsNoPrintingLibraries) {
  // libcups and what it brings come with the first printer call.
  for (const char* library : {"/libcups.so", "/libgnutls.so", "/libkrb5.so", "/libavahi-client.so"})
    EXPECT_EQ(std::string::npos, g_startupMaps.find(library)) << library;
  EXPECT_NE(std::string::npos, g_startupMaps.find("/libQt6Widgets.so"));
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
  const std::string cfg = testutil::ReadFile(Cp1252ToUtf8(CApplicationConfiguration::GetDefaultPath()));
  EXPECT_NE(cfg.find("<value name=\"velocity\">92</value>"), std::string::npos) << cfg;
}

TEST_F(MainWindowTest, PicturesOfTheSplashAndEveryPageInBothLanguages) {
  theApp.ShowSplash();
  Shot(*theApp.GetSplash(), "splash");
  const ShotPicture splash = ReadShot(ShotPath("splash"));
  CRect rcSplash;
  theApp.GetSplash()->GetWindowRect(&rcSplash);
  EXPECT_EQ(rcSplash.Width(), splash.width);
  EXPECT_EQ(rcSplash.Height(), splash.height);
  theApp.HideSplash();
  for (const char* lang : {"en", "de"}) {
    if (std::string(lang) == "de") SwitchLanguage(2, 100);
    Enter(Main().m_PageFluid, IDC_DENSITY, "1.25");
    Shot(Main(), std::string("main_fluid_") + lang);
    ExpectShotShows(Main(), std::string("main_fluid_") + lang, Main().m_PageFluid.GetDlgItem(IDC_DENSITY));
    ClickToolBar(102);
    Shot(Main(), std::string("main_configuration_") + lang);
    ExpectShotShows(Main(), std::string("main_configuration_") + lang,
                    Main().m_PageConfiguration.GetDlgItem(IDC_SIZE_TYPE));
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

// The language is changed on the configuration page: its toolbar, made
// anew in the other language, still shows that page as the current one.
TEST_F(MainWindowTest, ARebuiltToolbarKeepsTheActivePageChecked) {
  ClickToolBar(102);
  ASSERT_EQ(&Main().m_PageConfiguration, Main().m_pActivePage);
  theApp.ApplyLanguage("de");
  EXPECT_TRUE(Main().GetToolBar()->IsButtonChecked(102));
  EXPECT_FALSE(Main().GetToolBar()->IsButtonChecked(100));
  ClickToolBar(100);
  theApp.ApplyLanguage("en");
  EXPECT_TRUE(Main().GetToolBar()->IsButtonChecked(100));
  EXPECT_FALSE(Main().GetToolBar()->IsButtonChecked(102));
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

// Started from a folder with an umlaut, the program reads its own version
// from its version resource (the build's version.h gives the numbers the
// resource script was compiled with): the log's START line, the splash and
// the About box show it, and the log names the folder in UTF-8.
TEST_F(MainWindowTest, FromAFolderWithAnUmlautTheProgramShowsItsOwnVersion) {
  const std::string version = ZEL_VERSION_TEXT;
  ASSERT_NE("0.0.0.0", version);
  const std::string directory = theApp.GetAppDirectory().GetString();
  ASSERT_NE(std::string::npos, directory.find("/B\xfcro/")) << directory;
  const std::string systemProgram = Cp1252ToUtf8(theApp.GetExePath());
  std::string start;
  for (const std::string& line : testutil::SplitLines(g_startupLog))
    if (line.find("TraceLog START PID=") != std::string::npos) start = line;
  EXPECT_NE(std::string::npos, start.find(" '" + systemProgram + "' " + version + " TIME ")) << start;
  EXPECT_EQ(version, theApp.GetSplash()->GetVersionText());
  std::string shown;
  g_nestedDialog = [&](CWnd* pDlg) { shown = Text(*pDlg, IDC_PROGRAM_VERSION).GetString(); };
  Command(ID_HELP_ABOUT);
  EXPECT_EQ(version, shown);
}

TEST_F(MainWindowTest, OnADesktopOf1024x768TheMainWindowOpensMaximised) { EXPECT_TRUE(Main().IsZoomed()); }

// A German toolbar was cut at the window's default size: the window kept
// the width of the English buttons after a language change, and the new
// toolbar did not follow the window when it was restored or maximised.
TEST_F(MainWindowTest, TheWholeToolbarShowsAfterEachLanguageChangeAtTheDefaultSizeAndMaximised) {
  const bool bWasZoomed = Main().IsZoomed();
  for (int nLanguage : {2, 1, 2, 1}) {  // Deutsch, English, Deutsch, English
    SwitchLanguage(nLanguage, 100);
    const char* lang = nLanguage == 2 ? "de" : "en";
    for (const bool bMaximised : {false, true}) {
      Main().ShowWindow(bMaximised ? SW_MAXIMIZE : SW_RESTORE);
      TestSeams::ProcessEvents();
      const std::string name = std::string("toolbar_") + lang + (bMaximised ? "_maximised" : "_default");
      ExpectToolbarWhole(name);
      Shot(Main(), name);
    }
  }
  Main().ShowWindow(bWasZoomed ? SW_MAXIMIZE : SW_RESTORE);
  TestSeams::ProcessEvents();
}

// The pixels of a PNG file as 32-bit rows (blue, green, red, alpha).
std::vector<BYTE> PngPixels(const std::string& path, int* pcx, int* pcy) {
  std::vector<BYTE> pixels;
  HBITMAP hBitmap = static_cast<HBITMAP>(::LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  BITMAP bm = {};
  if (hBitmap == nullptr || ::GetObject(hBitmap, sizeof(bm), &bm) == 0) return pixels;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = bm.bmWidth;
  bi.bmiHeader.biHeight = -bm.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  pixels.resize(static_cast<size_t>(bm.bmWidth) * bm.bmHeight * 4);
  HDC hdc = ::GetDC(nullptr);
  if (::GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi, DIB_RGB_COLORS) != bm.bmHeight)
    pixels.clear();
  ::ReleaseDC(nullptr, hdc);
  ::DeleteObject(hBitmap);
  *pcx = bm.bmWidth;
  *pcy = bm.bmHeight;
  return pixels;
}

// The icons' smoothed edges blend with the button face: a picture of the
// toolbar has no pixel of a magenta hue (red and blue both well above green),
// none of the icons' own colours has one.
TEST_F(MainWindowTest, TheToolbarIconsHaveNoMagentaFringe) {
  ASSERT_NE(Main().GetToolBar(), nullptr);
  const std::string path = ShotPath("toolbar");
  Shot(*Main().GetToolBar(), "toolbar");
  int cx = 0;
  int cy = 0;
  const std::vector<BYTE> pixels = PngPixels(path, &cx, &cy);
  ASSERT_FALSE(pixels.empty()) << path;
  EXPECT_GT(cy, 32);
  int nMagenta = 0;
  std::string first;
  for (int y = 0; y < cy; ++y) {
    for (int x = 0; x < cx; ++x) {
      const BYTE* p = &pixels[(static_cast<size_t>(y) * cx + x) * 4];
      const int b = p[0];
      const int g = p[1];
      const int r = p[2];
      if (r - g < 48 || b - g < 48) continue;
      if (nMagenta++ == 0) first = std::to_string(x) + "," + std::to_string(y);
    }
  }
  EXPECT_EQ(0, nMagenta) << "first at " << first;
}

TEST_F(MainWindowTest, EnterAndEscapeDoNotCloseTheMainWindow) {
  TestSeams::PressKey(Main().m_PageFluid.GetDlgItem(IDC_VK_NO)->m_hWnd, VK_RETURN);
  TestSeams::PressKey(Main().m_PageFluid.GetDlgItem(IDC_VK_NO)->m_hWnd, VK_ESCAPE);
  TestSeams::ProcessEvents();
  EXPECT_TRUE(Main().IsWindowVisible());
}

}  // namespace
}  // namespace program

// ProgramMain.cpp - the entry of the program tests: runs the tests inside
// the running program.
//
// Started by CTest, the binary copies itself into a scratch folder under
// the program's name and runs the copy there, so that its settings file and
// log are its own. The copy starts the program through the framework; when
// the main dialog's modal loop begins, the modal-dialog seam runs all tests
// inside it, then closes the main dialog; the exit code is the tests'
// result. Listing the tests does not start the program. The desktop is
// 1024 x 768. Built with ZEL_PROGRAM_PRINTER, the copy first starts a private
// CUPS queue as the default printer, so that the program's print jobs go
// there. Built with ZEL_PROGRAM_LANGUAGE_MODULE, the copy gets that resource
// pack beside it as the language module of its start language.
#include "ProgramHarness.h"

#include "win/CodePage.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ScratchDir.h"
#ifdef ZEL_PROGRAM_PRINTER
#include "CupsServer.h"
#endif
#ifdef ZEL_PROGRAM_SILENT_PRINTER
#include "SilentServer.h"
#endif

namespace {
// The program tests run on the toolkit's offscreen platform (also when the
// build lists them, without a display): set before the application object,
// a static object, needs the toolkit while it is built. Its screen is the
// desktop the tests give the program (1024 x 768), so that a maximised
// window is as large as the program expects it to be.
__attribute__((constructor(101))) void UseOffscreenPlatform() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || std::strcmp(platform, "offscreen") == 0)
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZEL_OFFSCREEN_DESKTOP, 1);
}
}  // namespace

namespace program {

#ifdef ZEL_PROGRAM_PRINTER
testutil::CupsServer& Printer() {
  static testutil::CupsServer server;
  return server;
}
#endif

std::function<void(CWnd*)> g_nestedDialog;

const char* StartLanguage() {
#ifdef ZEL_PROGRAM_LANGUAGE
  return ZEL_PROGRAM_LANGUAGE;
#else
  return "en";
#endif
}
std::vector<TestSeams::MessageBoxRecord> g_startupBoxes;
std::string g_startupLog;
std::string g_startupMaps;

// The program's names are Windows-1252, the file system's UTF-8.
std::string LogText() { return testutil::ReadFile(Cp1252ToUtf8(theApp.GetAppDirectory() + "ZEL-EMF.log")); }

ShotPicture ReadShot(const std::string& path) {
  ShotPicture shot;
  const std::string data = testutil::ReadFile(path);
  if (data.empty()) return shot;
  HGLOBAL hData = GlobalAlloc(GMEM_MOVEABLE, data.size());
  std::memcpy(GlobalLock(hData), data.data(), data.size());
  GlobalUnlock(hData);
  IStream* pStream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(hData, TRUE, &pStream))) return shot;
  IPicture* pPicture = nullptr;
  const HRESULT hr =
      OleLoadPicture(pStream, static_cast<LONG>(data.size()), FALSE, IID_IPicture, reinterpret_cast<void**>(&pPicture));
  pStream->Release();
  if (FAILED(hr)) return shot;
  OLE_HANDLE handle = 0;
  pPicture->get_Handle(&handle);
  HBITMAP hBitmap = reinterpret_cast<HBITMAP>(handle);
  BITMAP bm = {};
  if (GetObject(hBitmap, sizeof(bm), &bm) == sizeof(bm)) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hBitmap);
    shot.width = bm.bmWidth;
    shot.height = bm.bmHeight;
    shot.pixels.reserve(static_cast<size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) shot.pixels.push_back(GetPixel(hdc, x, y));
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
  }
  pPicture->Release();
  return shot;
}

void ExpectToolbarWhole(const std::string& name) {
  SCOPED_TRACE(name);
  qnToolBar* pToolBar = Main().GetToolBar();
  ASSERT_NE(pToolBar, nullptr);
  CRect rcClient;
  Main().GetClientRect(&rcClient);
  CRect rcBar;
  pToolBar->GetWindowRect(&rcBar);
  Main().ScreenToClient(&rcBar);
  EXPECT_EQ(0, rcBar.left);
  EXPECT_EQ(rcClient.Width(), rcBar.right) << "the toolbar spans the client width";
  CClientDC dc(pToolBar);
  CFont* pFont = pToolBar->GetFont();
  HGDIOBJ hOld =
      ::SelectObject(dc.GetSafeHdc(), pFont != nullptr ? pFont->m_hObject : GetStockObject(DEFAULT_GUI_FONT));
  for (INT_PTR i = 0; i < Main().m_arrButtons.GetSize(); ++i) {
    const PAGEBUTTONINFO& b = Main().m_arrButtons[i];
    CRect r;
    ASSERT_TRUE(pToolBar->GetItemRect(static_cast<int>(pToolBar->CommandToIndex(b.m_nCommandId)), &r));
    const int cxText = dc.GetTextExtent(b.m_strLabel).cx;
    EXPECT_LE(cxText + 4, r.Width()) << b.m_strLabel.GetString() << " is cut in its button";
    EXPECT_LE(r.right, rcClient.Width()) << b.m_strLabel.GetString() << " lies beyond the window's right edge";
  }
  ::SelectObject(dc.GetSafeHdc(), hOld);
}

void ProgramTest::SetUp() {
  ASSERT_NE(theApp.m_pMainDlg, nullptr);
  g_nestedDialog = nullptr;
  m_answers.clear();
  TestSeams::SetMessageBoxHandler([this](const TestSeams::MessageBoxRecord& box) {
    if (m_answers.empty()) return (box.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    int a = m_answers.front();
    m_answers.erase(m_answers.begin());
    return a;
  });
  TestSeams::SetFileDialogHandler(nullptr);
  TestSeams::SetPrintDialogHandler(nullptr);
  // A test that chose another language on the configuration page left the
  // choice in the settings, and in the page's box when it ends on that page,
  // which the page takes up again when it is left: the page is left first,
  // then each test starts from the setting the program started with.
  if (Main().m_pActivePage != &Main().m_PageFluid) Main().SetActivePage(&Main().m_PageFluid);
  static const CString strLanguageSetting = g_Configuration.GetString("application", "language");
  g_Configuration.SetString("application", "language", strLanguageSetting);
  if (CWinAppEx::GetCurrentLanguage() != StartLanguage()) theApp.ApplyLanguage(StartLanguage());
  theApp.ResetAllData();
  g_bResultsLoadedFromFile = 0;
  TestSeams::ClearMessageBoxes();
  TestSeams::ClearFileDialogs();
  TestSeams::ClearPrintDialogs();
  m_nLogStart = LogText().size();
}

std::string ProgramTest::TestLog() const {
  const std::string log = LogText();
  return log.size() >= m_nLogStart ? log.substr(m_nLogStart) : log;  // a log begun anew is the test's own
}

void ProgramTest::TearDown() {
  TestSeams::SetMessageBoxHandler(nullptr);
  TestSeams::SetFileDialogHandler(nullptr);
  TestSeams::SetPrintDialogHandler(nullptr);
  g_nestedDialog = nullptr;
}

void ProgramTest::Answer(std::vector<int> answers) { m_answers = std::move(answers); }

void ProgramTest::ChooseFile(const std::string& path) {
  TestSeams::SetFileDialogHandler([path](const TestSeams::FileDialogRecord&, CString& chosen) {
    chosen = path.c_str();
    return TRUE;
  });
}

void ProgramTest::SwitchLanguage(int nLanguageItem, UINT nLeaveBy) {
  ClickToolBar(102);
  ASSERT_EQ(&Main().m_PageConfiguration, Main().m_pActivePage);
  Choose(Main().m_PageConfiguration, IDC_LANGUAGE, static_cast<DWORD_PTR>(nLanguageItem));
  ClickToolBar(nLeaveBy);
}

}  // namespace program

namespace {
int g_result = 1;
bool g_ran = false;

void OnModalDialog(CWnd* pDialog) {
  if (!g_ran && theApp.m_pMainDlg != nullptr && pDialog == theApp.m_pMainDlg) {
    g_ran = true;
    program::g_startupBoxes = TestSeams::MessageBoxes();
    program::g_startupLog = program::LogText();
    program::g_startupMaps = testutil::ReadFile("/proc/self/maps");
    g_result = RUN_ALL_TESTS();
    theApp.m_pMainDlg->EndDialog(IDCANCEL);
    return;
  }
  if (program::g_nestedDialog) program::g_nestedDialog(pDialog);
}

// Runs a copy of this binary, named as the program, in a scratch folder
// (built with ZEL_PROGRAM_UMLAUT_FOLDER: in its sub-folder "B\xfcro", named
// in UTF-8 as a user's file manager names it).
int RunCopy(int argc, char** argv) {
  testutil::ScratchDir dir;
#ifdef ZEL_PROGRAM_UMLAUT_FOLDER
  const std::string folder = dir.file("B\xc3\xbcro");
  mkdir(folder.c_str(), 0755);
  const std::string copy = folder + "/ZEL-EMF";
#else
  const std::string copy = dir.file("ZEL-EMF");
#endif
  testutil::WriteFile(copy, testutil::ReadFile("/proc/self/exe"));
  chmod(copy.c_str(), 0755);
#ifdef ZEL_PROGRAM_LANGUAGE_MODULE
  // The language module of the start language beside the copy, and a user
  // whose locale is of that language, so that the start-up takes it.
  const std::string language = program::StartLanguage();
  testutil::WriteFile(copy + "_" + language + ".dll", testutil::ReadFile(ZEL_PROGRAM_LANGUAGE_MODULE));
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  setenv("LANG", language == "de" ? "de_DE.UTF-8" : "en_US.UTF-8", 1);
#endif
  setenv("ZEL_PROGRAM_TEST_COPY", "1", 1);
  pid_t pid = fork();
  if (pid == 0) {
    argv[0] = const_cast<char*>(copy.c_str());
    execv(copy.c_str(), argv);
    _exit(127);
  }
  (void)argc;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  if (WIFSIGNALED(status)) std::fprintf(stderr, "the program's copy was ended by signal %d\n", WTERMSIG(status));
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
}  // namespace

int main(int argc, char** argv) {
  // Flags stay in argv for the copy; InitGoogleTest takes them out of a copy
  // of the array.
  std::vector<char*> args(argv, argv + argc);
  args.push_back(nullptr);
  int n = argc;
  ::testing::InitGoogleTest(&n, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  if (std::getenv("ZEL_PROGRAM_TEST_COPY") == nullptr) return RunCopy(argc, args.data());
  mkdir(ZEL_SHOTS_DIR, 0755);
#ifdef ZEL_PROGRAM_PRINTER
  // Before the program's first printer call: the print libraries read the
  // scheduler's address once.
  if (!program::Printer().Start()) {
    std::fprintf(stderr, "the test printer did not start: %s\n", program::Printer().error().c_str());
    return 1;
  }
#endif
#ifdef ZEL_PROGRAM_LANGUAGE
  // A program whose settings choose the language: the settings file beside
  // the copy, as an earlier run left it.
  std::string settings = argv[0];
  settings = settings.substr(0, settings.rfind('/') + 1) + "ZEL EMF.cfg";
  testutil::WriteFile(
      settings,
      "<application-settings>\n  <section name=\"application\">\n    <value name=\"language\">" ZEL_PROGRAM_LANGUAGE
      "</value>\n  </section>\n</application-settings>\n");
#endif
#ifdef ZEL_PROGRAM_SILENT_PRINTER
  // A print scheduler that never answers, before the program's first
  // printer call: every print says the printer could not be reached.
  testutil::ScratchDir silentDir;
  testutil::SilentServer silent(silentDir.file("silent.sock"));
  setenv("CUPS_SERVER", silentDir.file("silent.sock").c_str(), 1);
#endif
  // The desktop of a small office screen: the main window opens maximised.
  TestSeams::SetDesktopSize(1024, 768);
  TestSeams::SetModalDialogHandler(OnModalDialog);
  char* programArgs[] = {argv[0], nullptr};
  AfxWinMain(1, programArgs);
  if (!g_ran) {
    std::fprintf(stderr, "the main dialog never came up\n");
    for (const TestSeams::MessageBoxRecord& box : TestSeams::MessageBoxes())
      std::fprintf(stderr, "box \"%s\": %s\n", box.caption.GetString(), box.text.GetString());
    return 1;
  }
  return g_result;
}

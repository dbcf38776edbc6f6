// WinApp.cpp - the application object (CWinThread, CWinApp), the
// framework's entry (AfxWinInit, AfxWinMain), AfxMessageBox, the wait
// cursor and the common-controls calls.
//
// In platform/afx (toolkit-neutral; the toolkit's application object
// is made by the backend). Invariant: there is at most one current
// application object; it is the one constructed last and it stops being
// current when it is destroyed.
#include "WndBackend_p.h"

#include <cstring>
#include <string>

namespace zel {
// Called only from the first AfxWinInit, before the GUI application is ensured, with the argc and
// argv that AfxWinMain received.
void SetApplicationArguments(int argc, char** argv);
void ShutdownGuiApplication();
int RunMessageLoop();
}  // namespace zel
namespace zelmail {
void RemoveUnusedAttachmentFolders();
}

namespace {
// The current application. Each CWinApp constructor overwrites it, and a destructor clears it only
// while it still names that object; AfxGetApp, AfxGetThread, AfxGetMainWnd and AfxGetAppName all
// read it.
CWinApp* s_pApp = nullptr;
}

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinThread::CWinThread() : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(FALSE) {}
CWinThread::~CWinThread() = default;
BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return 0; }
BOOL CWinThread::OnIdle(LONG) { return FALSE; }
CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

// The main window's handle, or NULL when there is none, is the stop window for the walk; a TRUE
// result keeps PumpMessage from translating and dispatching the message.
BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  HWND hStop = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
  return CWnd::WalkPreTranslateTree(hStop, pMsg);
}

// Returns FALSE only when GetMessage returns zero, which it does for WM_QUIT.
BOOL CWinThread::PumpMessage() {
  MSG msg;
  if (!::GetMessage(&msg, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  return TRUE;
}

// The message loop's own result is dropped; the thread's exit code is ExitInstance's, which
// AfxWinMain returns.
int CWinThread::Run() {
  int code = zel::RunMessageLoop();
  (void)code;
  return ExitInstance();
}

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(nullptr),
      m_pszExeName(nullptr),
      m_pszHelpFilePath(nullptr),
      m_pszProfileName(nullptr),
      m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL),
      m_hInstance(AfxGetInstanceHandle()),
      m_hDevMode(nullptr),
      m_hDevNames(nullptr),
      m_nWaitCursorCount(0) {
  // The given name wins; a NULL name leaves m_strAppName empty until it takes the executable name
  // below.
  if (lpszAppName != nullptr) m_strAppName = lpszAppName;
  s_pApp = this;
  // The names are known before AfxWinInit (code may ask for them early).
  char path[MAX_PATH * 4];
  DWORD n = ::GetModuleFileName(nullptr, path, sizeof(path));
  // When GetModuleFileName returns nothing, the fixed name that AfxGetAppName also falls back to
  // is used as the path.
  std::string full = n > 0 ? std::string(path, n) : std::string("ZEL-EMF");
  // Only '/' counts as a separator. Example: "/opt/zel/mail.bin" gives name "mail.bin",
  // m_strExeName "mail" and help path "/opt/zel/mail.HLP".
  size_t slash = full.find_last_of('/');
  std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  std::string exe = dot == std::string::npos ? name : name.substr(0, dot);
  m_strExeName = exe.c_str();
  if (m_strAppName.IsEmpty()) m_strAppName = m_strExeName;
  // slash + 1 + dot is the dot's index in the full path; without a slash or without a dot the full
  // path is kept, so "mail.bin" alone gives "mail.bin.HLP".
  std::string base = dot == std::string::npos || slash == std::string::npos ? full : full.substr(0, slash + 1 + dot);
  m_strHelpFilePath = (base + ".HLP").c_str();
  // These pointers point into the CString members, so they stay valid only while those strings are
  // not reassigned; AfxWinInit resets m_lpCmdLine right after it replaces m_strCmdLine.
  m_pszAppName = m_strAppName;
  m_pszExeName = m_strExeName;
  m_pszHelpFilePath = m_strHelpFilePath;
  m_lpCmdLine = const_cast<LPTSTR>(m_strCmdLine.GetString());
}

// Clears the current application only if it is still this object, then frees the printer settings
// blocks the application holds.
CWinApp::~CWinApp() {
  if (s_pApp == this) s_pApp = nullptr;
  ::GlobalFree(m_hDevMode);
  ::GlobalFree(m_hDevNames);
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }
int CWinApp::Run() { return CWinThread::Run(); }

// The icon comes from the module AfxFindResourceHandle reports for the icon group, while
// LoadCursor below always uses AfxGetResourceHandle.
HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const {
  return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}
HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }
HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const {
  return ::LoadCursor(AfxGetResourceHandle(), lpszResourceName);
}
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCE(nIDResource)); }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }

// The help ID is ignored and the owner is the main window, else the active window. Example:
// MB_YESNO with no icon bits becomes MB_YESNO | MB_ICONQUESTION, MB_OK gets MB_ICONEXCLAMATION,
// other types stay without an icon.
int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) {
  CWnd* pMain = AfxGetMainWnd();
  HWND hOwner = pMain != nullptr ? pMain->m_hWnd : nullptr;
  if (hOwner == nullptr) hOwner = ::GetActiveWindow();
  if ((nType & MB_ICONMASK) == 0) {
    switch (nType & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL: nType |= MB_ICONEXCLAMATION; break;
      case MB_YESNO:
      case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
      default: break;
    }
  }
  return ::MessageBox(hOwner, lpszPrompt, m_pszAppName, nType);
}

// Nesting counter: only the first nCode > 0 saves the current cursor and shows the wait cursor,
// only the call that brings the count back to 0 restores it, and nCode < 0 at 0 does nothing;
// nCode 0 reapplies the wait cursor while the count is above 0. Example: Begin, Begin, End keeps
// the wait cursor; the second End restores it.
void CWinApp::DoWaitCursor(int nCode) {
  static HCURSOR s_previous = nullptr;
  if (nCode > 0) {
    if (m_nWaitCursorCount++ == 0) s_previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  } else if (nCode < 0) {
    if (m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0) ::SetCursor(s_previous);
  } else if (m_nWaitCursorCount > 0) {
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  }
}

// WM_CLOSE is sent synchronously to a live main window; with none, the quit message is posted
// directly.
void CWinApp::OnAppExit() {
  if (m_pMainWnd != nullptr && ::IsWindow(m_pMainWnd->m_hWnd)) {
    m_pMainWnd->SendMessage(WM_CLOSE);
  } else {
    ::PostQuitMessage(0);
  }
}

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() { return s_pApp; }
CWinThread* AfxGetThread() { return s_pApp; }
CWnd* AfxGetMainWnd() { return s_pApp != nullptr ? s_pApp->GetMainWnd() : nullptr; }
LPCTSTR AfxGetAppName() { return s_pApp != nullptr ? s_pApp->m_pszAppName : "ZEL-EMF"; }

// Only the first call hands the arguments on and ensures the GUI application; every call rebuilds
// the command line, but only once an application object exists. Example: argv {"prog", "a b", ""}
// gives "\"a b\" \"\""; NULL entries are skipped. Always returns TRUE.
BOOL AfxWinInit(int argc, char** argv) {
  static bool s_done = false;
  if (!s_done) {
    s_done = true;
    zel::SetApplicationArguments(argc, argv);
    zel::EnsureGuiApplication();
  }
  if (s_pApp != nullptr && argv != nullptr) {
    // The command line after the program name: arguments joined by blanks,
    // those with blanks in double quotes.
    std::string line;
    for (int i = 1; i < argc; ++i) {
      if (argv[i] == nullptr) continue;
      if (!line.empty()) line += ' ';
      std::string a = argv[i];
      if (a.find(' ') != std::string::npos || a.empty()) {
        line += '"' + a + '"';
      } else {
        line += a;
      }
    }
    s_pApp->m_strCmdLine = line.c_str();
    s_pApp->m_lpCmdLine = const_cast<LPTSTR>(s_pApp->m_strCmdLine.GetString());
  }
  return TRUE;
}

// The application object must exist before this runs; with none, -1 is returned and AfxWinTerm is
// not called.
int AfxWinMain(int argc, char** argv) {
  CWinApp* pApp = AfxGetApp();
  if (!AfxWinInit(argc, argv) || pApp == nullptr) return -1;
  // The mail attachments that earlier runs left for the mail client, once
  // nothing uses them any more.
  zelmail::RemoveUnusedAttachmentFolders();
  int nReturnCode;
  // If either init fails, any main window made so far is destroyed and ExitInstance supplies the
  // return code; otherwise Run's result, which is ExitInstance's too. AfxWinTerm runs on both
  // paths.
  if (!pApp->InitApplication() || !pApp->InitInstance()) {
    if (pApp->m_pMainWnd != nullptr && ::IsWindow(pApp->m_pMainWnd->m_hWnd)) pApp->m_pMainWnd->DestroyWindow();
    nReturnCode = pApp->ExitInstance();
  } else {
    nReturnCode = pApp->Run();
  }
  AfxWinTerm();
  return nReturnCode;
}

// Destroys the first top-level window again and again until none remain, then shuts the toolkit
// down.
void AfxWinTerm() {
  // Windows still open at the end are taken down in order.
  for (;;) {
    HWND h = ::GetTopWindow(nullptr);
    if (h == nullptr) break;
    ::DestroyWindow(h);
  }
  zel::ShutdownGuiApplication();
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
  CWinApp* pApp = AfxGetApp();
  if (pApp != nullptr) return pApp->DoMessageBox(lpszText, nType, nIDHelp);
  // Without an application the box has the active window as owner, the fallback name as caption
  // and no default icon.
  return ::MessageBox(::GetActiveWindow(), lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString s;
  // A missing string resource shows the ID itself in decimal; a help ID of -1 passes the prompt ID
  // on instead.
  if (!s.LoadString(nIDPrompt)) s.Format("%u", nIDPrompt);
  return AfxMessageBox(s, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

// Pairs DoWaitCursor(1) here with DoWaitCursor(-1) in the destructor, so the wait cursor lasts
// while the object is in scope; with no application both do nothing.
CWaitCursor::CWaitCursor() {
  if (CWinApp* p = AfxGetApp()) p->DoWaitCursor(1);
}
CWaitCursor::~CWaitCursor() {
  if (CWinApp* p = AfxGetApp()) p->DoWaitCursor(-1);
}
void CWaitCursor::Restore() {
  if (CWinApp* p = AfxGetApp()) p->DoWaitCursor(0);
}

// Same counting as CWaitCursor, but each Begin must be matched by an End by the caller.
void CCmdTarget::BeginWaitCursor() {
  if (CWinApp* p = AfxGetApp()) p->DoWaitCursor(1);
}
void CCmdTarget::EndWaitCursor() {
  if (CWinApp* p = AfxGetApp()) p->DoWaitCursor(-1);
}
void CCmdTarget::RestoreWaitCursor() {
  if (CWinApp* p = AfxGetApp()) p->DoWaitCursor(0);
}

// These report success without doing any initialization.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) { return TRUE; }
void InitCommonControls() {}
BOOL AfxInitRichEdit() { return TRUE; }
BOOL AfxOleInit() { return TRUE; }
void AfxEnableControlContainer() {}

// WinApp.h - the application object: CWinThread, CWinApp, AfxGetApp,
// AfxGetMainWnd, the framework's entry (AfxWinInit, AfxWinMain),
// AfxMessageBox and the wait cursor.
//
// In platform/afx (implemented in platform/afx/WinApp.cpp over the Qt
// backend). The program's
// application class derives from CWinAppEx (Libraries/WinAppEx), which
// derives from CWinApp.
//
// Life of the program: the one CWinApp object is a global, built before
// main; its constructor makes it the current application (AfxGetApp). The
// entry calls AfxWinMain(argc, argv): AfxWinInit (the toolkit's application
// object; the C run-time locale is put back to "C" right after it, since the
// toolkit sets it from the environment), InitApplication, InitInstance; when
// InitInstance returns FALSE, ExitInstance ends the run at once (its result
// is the exit code), otherwise Run runs the message loop until
// PostQuitMessage, then ExitInstance. Window calls made before AfxWinInit
// (by tests, for instance) initialise the toolkit on first use.
#pragma once

#include "afx/Print.h"
#include "afx/Wnd.h"

// Framework command ids (the system's menus and resources use these numbers).
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_HELP_INDEX 0xE142
#define ID_HELP_FINDER 0xE143
#define ID_HELP_USING 0xE144
#define ID_CONTEXT_HELP 0xE145
#define ID_HELP 0xE146
#define ID_DEFAULT_HELP 0xE147
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO 0xE12B

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)

 public:
  CWinThread();
  ~CWinThread() override;

  // The main window: closing it ends the message loop of Run.
  CWnd* m_pMainWnd;
  CWnd* m_pActiveWnd;
  BOOL m_bAutoDelete;

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // The message loop: until WM_QUIT; then ExitInstance, whose result is
  // returned.
  virtual int Run();
  // Runs first for every input message (before the windows' own
  // PreTranslateMessage chain, which the base class walks). TRUE swallows it.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL OnIdle(LONG lCount);
  virtual CWnd* GetMainWnd();
  // Handles one message of the queue (waiting for one); FALSE on WM_QUIT.
  BOOL PumpMessage();
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // lpszAppName NULL: the program file's name without directory and
  // extension.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // Set by AfxWinInit: the application name, the program file's name without
  // directory and extension (m_pszExeName), the help-file path (the program
  // path with ".HLP"), the command line after the program name (arguments
  // joined by blanks, those with blanks quoted) and the show command.
  LPCTSTR m_pszAppName;
  LPCTSTR m_pszExeName;
  LPCTSTR m_pszHelpFilePath;
  LPCTSTR m_pszProfileName;
  LPTSTR m_lpCmdLine;
  int m_nCmdShow;
  HINSTANCE m_hInstance;

  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  int ExitInstance() override;
  int Run() override;

  HICON LoadIcon(LPCTSTR lpszResourceName) const;
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
  HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

  // Shows AfxMessageBox's box; the caption is m_pszAppName.
  virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
  // nCode 1 begins, -1 ends, 0 restores the wait cursor.
  virtual void DoWaitCursor(int nCode);

  // ---- the application's printer ----
  // The application's printer settings into the record: hDevMode and
  // hDevNames become the application's own blocks (the caller must not free
  // them). The first call fetches the default printer's settings. FALSE
  // (the record unchanged) when there is no printer, or when the printer
  // chosen earlier is not installed now (the choice is kept for its
  // return). It shows no warning (PD_NOWARNING): the print dialog that a
  // command runs next says why there is no printer.
  BOOL GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
  // A printer DC of the application's printer, attached to dc (which then
  // owns it); FALSE without a printer.
  BOOL CreatePrinterDC(CDC& dc);
  // Runs the dialog on the application's settings: on OK they are replaced
  // by the choice (kept for the run). The dialog's result.
  virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
  // Makes the blocks the application's settings (it takes them); the old
  // ones are freed with bFreeOld.
  void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);
  // The application's printer settings; NULL until first needed. Freed with
  // the application.
  HGLOBAL m_hDevMode;
  HGLOBAL m_hDevNames;

 protected:
  // ID_APP_EXIT: closes the main window.
  afx_msg void OnAppExit();
  afx_msg void OnHelp();
  // ID_FILE_PRINT_SETUP: the printer set-up dialog on the application's
  // settings; OK keeps the choice for the run (DoPrintDialog).
  afx_msg void OnFilePrintSetup();

  DECLARE_MESSAGE_MAP()

 private:
  CString m_strAppName;
  CString m_strExeName;
  CString m_strHelpFilePath;
  CString m_strCmdLine;
  int m_nWaitCursorCount;
  friend BOOL AfxWinInit(int argc, char** argv);
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
// The application's main window (m_pMainWnd); NULL without one.
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();

// Initialises the toolkit and the application object's names from the
// command line; safe to call more than once.
BOOL AfxWinInit(int argc, char** argv);
// The framework's entry, as described above; returns the exit code.
int AfxWinMain(int argc, char** argv);

// Without a display (no DISPLAY or WAYLAND_DISPLAY, or one that cannot be
// reached) the program cannot run: when the toolkit's application object is
// made (AfxWinInit, or the first window call) and no display opens, the
// reason goes to stderr as one line, then to this handler (the program logs
// it), and the process ends with EXIT_FAILURE. Returns the previous handler.
typedef void (*AFX_NO_DISPLAY_HANDLER)(LPCSTR pszReason);
AFX_NO_DISPLAY_HANDLER AfxSetNoDisplayHandler(AFX_NO_DISPLAY_HANDLER pfnHandler);
// Closes every remaining window and releases the toolkit.
void AfxWinTerm();

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// Shows the wait cursor for its lifetime.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  void Restore();

 private:
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// The common controls need no initialisation here; these succeed.
struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
typedef INITCOMMONCONTROLSEX* LPINITCOMMONCONTROLSEX;
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_STANDARD_CLASSES 0x00004000
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
void InitCommonControls();
BOOL AfxInitRichEdit();
BOOL AfxOleInit();
void AfxEnableControlContainer();

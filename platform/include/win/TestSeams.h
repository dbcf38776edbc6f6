// TestSeams.h - hooks of the window layer for tests: answer a modal dialog
// or a message box and read what it showed, pick a file in a file dialog,
// capture shell-open requests, count beeps, give the desktop a size, send
// real keyboard and mouse input, and grab a window to a PNG file.
//
// In the platform layer (platform/include; implemented in
// platform/qt/TestSeams.cpp). These stand in for the user and the desktop,
// not for the system's code: the dialog, its message map and the controls
// run as they do for the user. They work with the offscreen toolkit
// platform (QT_QPA_PLATFORM=offscreen), without a display.
//
// Without a message-box handler a message box under the offscreen platform
// answers with its default button (so a test never hangs), and is recorded
// all the same.
#pragma once

#include "win/Print.h"
#include "win/Wnd.h"

#include <functional>
#include <vector>

class CDialog;

namespace TestSeams {

// ---- modal dialogs ----
// Called with the dialog once it is shown and before its modal loop runs;
// the handler ends it (EndDialog, a click on OK...). A dialog still open
// when the handler returns is ended with IDCANCEL. NULL: no handler.
typedef std::function<void(CWnd* pDialog)> ModalDialogHandler;
void SetModalDialogHandler(ModalDialogHandler handler);

// ---- message boxes ----
struct MessageBoxRecord {
  CString text;
  CString caption;
  UINT type;  // the MB_ flags
  HWND owner;
  int result;  // the answer given
};
typedef std::function<int(const MessageBoxRecord& box)> MessageBoxHandler;
void SetMessageBoxHandler(MessageBoxHandler handler);
const std::vector<MessageBoxRecord>& MessageBoxes();
void ClearMessageBoxes();

// ---- file dialogs ----
struct FileDialogRecord {
  BOOL bOpen;
  CString title;
  CString filter;  // zero bytes shown as '|'
  CString defExt;
  CString initialFile;
  DWORD flags;
};
// Returns TRUE with the chosen path, or FALSE for Cancel. Without a handler
// a file dialog under the offscreen platform is cancelled.
typedef std::function<BOOL(const FileDialogRecord& dialog, CString& chosenPath)> FileDialogHandler;
void SetFileDialogHandler(FileDialogHandler handler);
const std::vector<FileDialogRecord>& FileDialogs();
void ClearFileDialogs();

// ---- print dialogs ----
struct PrintDialogRecord {
  BOOL bSetup;  // the printer set-up (PD_PRINTSETUP)
  DWORD flags;  // the record's Flags as the dialog got them
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  CString printer;  // the queue the dialog started with
  short orientation;
};
// Answers a print dialog as the user would: TRUE for OK, FALSE for Cancel.
// Before answering it may change the choices: in pd the page range (with
// PD_PAGENUMS in Flags) and the copies; in dm (the settings the dialog
// shows) the orientation, paper, copies or the printer (dmDeviceName).
// PD_RETURNDEFAULT asks no handler. Without a handler a print dialog under
// the offscreen platform is cancelled.
typedef std::function<BOOL(PRINTDLG& pd, DEVMODE& dm)> PrintDialogHandler;
void SetPrintDialogHandler(PrintDialogHandler handler);
const std::vector<PrintDialogRecord>& PrintDialogs();
void ClearPrintDialogs();

// ---- the toolkit's own dialogs ----
// With a handler the file and print dialogs and the message boxes run the
// toolkit's real dialog, also on the offscreen platform (instead of the
// handlers above): once it is shown the handler sees it and may answer it
// with keys as the user does; a dialog still open when the handler returns
// is cancelled. The view: its title, the text of its accepting button (and
// a message box's text), where it and its owner's window are on the screen,
// a grab of it into a PNG file, and the keyboard. Keys go to the dialog's
// widget that has the focus, through the toolkit's delivery and the event
// filter the program's own keys pass (characters as TypeText, a key as
// PressKey); each view function is valid only while the handler runs.
struct ToolkitDialogView {
  CString title;
  CString acceptText;
  CString text;
  // The labels of a message box's buttons, left to right, with their '&'.
  std::vector<CString> buttonTexts;
  RECT rcDialog;
  RECT rcOwner;  // all 0 without an owner
  std::function<BOOL(LPCSTR lpszPngPath)> grab;
  std::function<void(LPCSTR lpszText)> type;
  std::function<void(UINT nVirtKey, UINT nModifiers)> press;
  // Whether the dialog is still open.
  std::function<BOOL()> isOpen;
  // The text of the widget with the focus: an edit's text, a button's or a
  // combo box's; empty for other widgets.
  std::function<CString()> focusText;
};
typedef std::function<void(const ToolkitDialogView& view)> ToolkitDialogHandler;
void SetToolkitDialogHandler(ToolkitDialogHandler handler);

// ---- shell ----
struct ShellOpenRecord {
  CString verb;
  CString file;
  CString parameters;
  CString directory;
  int nShowCmd;
};
// While capturing, ShellExecute records the request and starts nothing.
void CaptureShellOpen(BOOL bCapture);
const std::vector<ShellOpenRecord>& ShellOpens();
void ClearShellOpens();

// ---- beeps ----
int BeepCount();
void ResetBeepCount();

// ---- desktop ----
// The desktop window's size (and the screen metrics); 0, 0 restores the
// real screen size.
void SetDesktopSize(int cx, int cy);

// ---- input, as the user gives it ----
// Each character as a key press and release on the window (the focus moves
// there first); '\n' is Enter, '\t' Tab, '\b' Backspace. Characters are
// Windows-1252.
void TypeText(HWND hWnd, LPCSTR lpszText);
// One key (VK_...) with modifiers (MK_SHIFT, MK_CONTROL); VK_MENU is the Alt
// key pressed alone.
void PressKey(HWND hWnd, UINT nVirtKey, UINT nModifiers = 0);
// A left click at a client point (the window's centre by default).
void Click(HWND hWnd);
void ClickAt(HWND hWnd, POINT ptClient);
void MouseMove(HWND hWnd, POINT ptClient);
// A wheel turn over a client point: nDelta in WHEEL_DELTA steps, positive
// away from the user (the window gets WM_MOUSEWHEEL).
void Wheel(HWND hWnd, int nDelta, POINT ptClient);
// The mouse on the window rectangle (window coordinates, so that the frame
// of a window that draws its own is reached): a move, a left click, and a
// left-button drag from one point to another (the press, moves and the
// release go to the widget under the press, or to the one that grabbed the
// mouse meanwhile; ptTo is taken where it lay when the drag began, so a
// window that moves with the mouse is followed).
void MouseMoveInWindow(HWND hWnd, POINT ptWindow);
void ClickInWindow(HWND hWnd, POINT ptWindow);
void DragInWindow(HWND hWnd, POINT ptFrom, POINT ptTo);
// Handles pending events and queued messages, then takes the toolkit to
// the moment where it would wait for input: a running modal loop's idle
// hook tells its dialog then (WM_KICKIDLE), as in the running program, also
// when a test answers the modal run in place of the loop.
void ProcessEvents();

// ---- toolkit objects ----
// How many toolkit objects (menus and their entries) the menu bars of all
// windows hold now: a menu bar that is only brought up to date keeps this
// number, whatever its items' states and texts do.
int MenuBarObjectCount();

// ---- printing ----
// Forgets whether the print scheduler answered, so that the next printer
// call asks it again (the verdict otherwise holds for a few seconds).
void ForgetPrinterSchedulerVerdict();
// The file libcups is loaded from (default "libcups.so.2"), set before the
// first printer call: that call loads it, once for the process. A name that
// cannot be loaded stands for a system without libcups.
void SetCupsLibraryName(const char* name);

// ---- combo boxes ----
// A combo box's dropped list while it is open: its rectangle on the screen,
// the height of one item, how many items it shows whole, and whether it has
// a vertical scroll bar. FALSE while the list is closed.
struct DroppedListView {
  RECT rcList;
  int nItemHeight;
  int nShownItems;
  BOOL bScrollBar;
};
BOOL GetDroppedList(HWND hCombo, DroppedListView* pView);

// ---- the window system ----
// The window system's id of a top-level window (an X window id under the
// xcb platform), for the system's own tools (xprop, xwininfo); 0 for a
// child window or one not made yet.
unsigned long NativeWindowId(HWND hWnd);

// ---- pictures ----
// The window as it looks now (children included) into a PNG file; pixels
// outside its window region are transparent.
BOOL GrabWindowToPng(HWND hWnd, LPCSTR lpszPath);
// The whole screen with every window on it, as the user sees it.
BOOL GrabScreenToPng(LPCSTR lpszPath);
// A rectangle of the screen (screen coordinates) as the user sees it, row
// by row from the top; empty when the rectangle is empty or not all on the
// screen.
std::vector<COLORREF> GrabScreenPixels(const RECT& rc);
// The colour of one pixel of the window as drawn now (client coordinates).
COLORREF GrabPixel(HWND hWnd, int x, int y);
// The same in window coordinates (the frame included).
COLORREF GrabWindowPixel(HWND hWnd, int x, int y);

}  // namespace TestSeams

// WindowImpl_p.h - the window system of the Qt backend: what an HWND is
// (struct HWND__), the behaviour of a window class, and the helpers the
// backend's files share (fonts, notifications, the paint and key contexts;
// text conversion is in TextBoundary_p.h).
//
// Private to platform/qt. A window has an outer widget (its window
// rectangle) and a client widget (its client area: the outer widget itself
// for controls; for dialogs and plain windows a child that leaves room for
// the menu bar and the window's own scroll bars). Child windows' widgets are
// children of their parent's client widget, created in creation order, so
// the toolkit's stacking and our GetWindow order agree. Invariants: every
// widget that stands for a window carries the window's handle as a property;
// a destroyed window is dead (IsWindow FALSE) at once, while its widgets are
// released later by the toolkit (deleteLater), so code still running inside
// one of its notifications never touches freed memory.
#pragma once

#include "TextBoundary_p.h"
#include "WndBackend_p.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QDialog;
class QEvent;
class QEventLoop;
class QMenuBar;
class QPainter;
class QScrollBar;
class QKeyEvent;

namespace zel {

class WindowBehaviour;

// The state of a dialog window.
struct DialogInfo {
  int baseUnitX = 8;  // dialog base units (pixels per 4 horizontal / 8 vertical units)
  int baseUnitY = 16;
  UINT defId = IDOK;
  bool hasDefId = false;
  DLGPROC proc = nullptr;
  LPARAM initParam = 0;
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  QEventLoop* loop = nullptr;
};

// A window's own scroll bar (WS_HSCROLL / WS_VSCROLL).
struct OwnScrollBar {
  bool shown = false;
  int nMin = 0;
  int nMax = 100;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
  QScrollBar* widget = nullptr;
};

// The frame of a top-level window that draws its own non-client area
// (WindowFrame.cpp): the window-sized picture its WM_NCPAINT draws into
// through GetWindowDC, and the client rectangle its WM_NCCALCSIZE gave.
struct OwnFrame {
  QImage image;
  bool dirty = true;  // WM_NCPAINT is due at the next paint
  bool active = false;
  QRect client;                  // window coordinates
  Qt::WindowFlags managerFlags;  // the toolkit window's flags before
};

}  // namespace zel

struct HWND__ {
  zel::WindowKind kind = zel::WindowKind::Generic;
  std::string className;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT id = 0;
  HWND parent = nullptr;  // child windows: the parent; popups: nullptr
  HWND owner = nullptr;   // popups: the owner
  std::vector<HWND> children;
  CWnd* pObject = nullptr;
  CWnd* pTemp = nullptr;
  std::string text;  // Windows-1252
  HFONT hFont = nullptr;
  HMENU hMenu = nullptr;
  HICON hIconBig = nullptr;
  HICON hIconSmall = nullptr;
  HRGN hRgn = nullptr;
  HCURSOR hClassCursor = nullptr;
  HBRUSH hClassBackground = nullptr;
  WNDPROC classProc = nullptr;  // registered classes with a procedure of their own
  LONG_PTR userData = 0;
  LONG_PTR msgResult = 0;
  bool alive = true;
  bool destroying = false;
  bool creating = true;
  QPointer<QWidget> outer;
  QPointer<QWidget> client;
  QMenuBar* menuBar = nullptr;
  zel::OwnScrollBar bars[2];
  QSize lastClientSize{-1, -1};
  int lastSizeType = -1;
  std::unique_ptr<zel::WindowBehaviour> behaviour;
  std::unique_ptr<zel::DialogInfo> dialog;
  WNDPROC subclassProc = nullptr;  // GWLP_WNDPROC set by the program; NULL: none
  std::unique_ptr<zel::OwnFrame> ownFrame;
  // Top-level windows: the focus cues (focus rectangles) are hidden until the
  // keyboard is used in the window (UISF_HIDEFOCUS); WindowFocus.cpp.
  bool focusCuesHidden = true;
  // Top-level windows: the window in it that last held the focus, which the
  // window's activation gives it back to (WindowFocus.cpp).
  HWND lastFocus = nullptr;

  bool IsChild() const { return (style & WS_CHILD) != 0; }
};

namespace zel {

// The behaviour of a window class: builds the widgets and answers the
// messages that DefWindowProc gets for windows of the class.
class WindowBehaviour {
 public:
  virtual ~WindowBehaviour() = default;
  // Builds hWnd->outer and hWnd->client under parentWidget (NULL for a
  // top-level window), without showing them.
  virtual void Create(HWND hWnd, QWidget* parentWidget, const CREATESTRUCT& cs) = 0;
  // The class's default processing. The base handles what every window has
  // (text, font, enable, erase, close...).
  virtual LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The widget whose paint events become WM_PAINT.
  virtual QWidget* PaintWidget(HWND hWnd) const;
  // Controls paint themselves unless their object handles WM_PAINT; plain
  // windows and dialogs are painted only by their messages.
  virtual bool IsControl() const { return true; }
  // The window text changed (WM_SETTEXT): show it.
  virtual void ShowText(HWND hWnd);
  // The font changed: use it.
  virtual void ShowFont(HWND hWnd);
  // A style bit changed through SetWindowLong.
  virtual void StyleChanged(HWND hWnd, DWORD dwOldStyle);
  // Adjusts a requested window size (a combo box keeps its closed height).
  virtual QSize AdjustSize(HWND hWnd, QSize size) const {
    (void)hWnd;
    return size;
  }
  // The answer to WM_GETDLGCODE (lParam: the MSG being looked at, or 0).
  virtual UINT DialogCode(HWND hWnd, WPARAM wParam, LPARAM lParam) const;
};

std::unique_ptr<WindowBehaviour> MakeBehaviour(const std::string& className, WindowKind* pKind);
std::unique_ptr<WindowBehaviour> MakeButtonBehaviour();
std::unique_ptr<WindowBehaviour> MakeEditBehaviour();
std::unique_ptr<WindowBehaviour> MakeStaticBehaviour();
std::unique_ptr<WindowBehaviour> MakeComboBehaviour();
std::unique_ptr<WindowBehaviour> MakeListBoxBehaviour();
std::unique_ptr<WindowBehaviour> MakeScrollBarBehaviour();
std::unique_ptr<WindowBehaviour> MakeListViewBehaviour();
std::unique_ptr<WindowBehaviour> MakeTabBehaviour();
std::unique_ptr<WindowBehaviour> MakeToolBarBehaviour();
std::unique_ptr<WindowBehaviour> MakeContainerBehaviour(bool bDialog);

// ---- handles ----
bool IsLive(HWND hWnd);
// Live or still being taken apart (its WM_DESTROY / WM_NCDESTROY).
bool IsRegistered(HWND hWnd);
// The window a widget stands for: the nearest widget up the parent chain
// that carries a handle (the popup list of a combo box gives the combo box).
// The chain ends at a window of the toolkit's own (a file dialog, message
// box or print dialog over one of ours): its widgets give NULL, so that the
// keys and clicks meant for it are not taken for its owner's.
HWND HwndFromWidget(const QWidget* widget);
// The same, or for a widget of the toolkit's own window the window that owns
// it (the active window while such a dialog is up).
HWND OwnerHwndOfWidget(const QWidget* widget);
// The window for which exactly this widget stands.
HWND HwndOfWidget(const QWidget* widget);
void TagWidget(QWidget* widget, HWND hWnd);
const std::vector<HWND>& TopLevelWindows();
QWidget* ParentClientWidget(HWND hParent);

// ---- fonts ----
// The toolkit font of a GDI font (NULL: the default GUI font).
QFont QtFontOf(HFONT hFont);
// The font of the nearest window up the parent chain that has one (the
// window itself first); NULL when none has.
HFONT NearestWindowFont(HWND hWnd);
// The toolkit font a window shows: its own font, for a dialog the nearest
// window's font, otherwise the default GUI font.
QFont WindowFont(HWND hWnd);
// The dialog font of a template's face and size (in points).
HFONT CreateDialogFont(const std::string& face, int pointSize, int weight, bool italic);
// The Windows rule for a font's base units.
void FontBaseUnits(HFONT hFont, int* pcx, int* pcy);
// A face name of a Windows font mapped to an installed family.
QString MapFaceName(const QString& face);

// The SB_* request code of a QAbstractSlider action (-1: none), for scroll
// bars that send WM_HSCROLL / WM_VSCROLL.
int ScrollCodeOfSliderAction(int action);

// ---- notifications ----
// A programmatic change that sends no notification: while the guard lives
// either the control's quiet flag is set, so its toolkit handlers send
// nothing, or the widget's signals are blocked (for controls whose handlers
// hang on the widget's signals alone). Afterwards the flag or the widget's
// blocking has its earlier state again, so guards nest.
class QuietScope {
 public:
  explicit QuietScope(bool& quiet) : m_pQuiet(&quiet), m_was(quiet) { quiet = true; }
  explicit QuietScope(QObject* pWidget) : m_pWidget(pWidget), m_was(pWidget != nullptr && pWidget->signalsBlocked()) {
    if (pWidget != nullptr) pWidget->blockSignals(true);
  }
  ~QuietScope() {
    if (m_pQuiet != nullptr) *m_pQuiet = m_was;
    if (m_pWidget != nullptr) m_pWidget->blockSignals(m_was);
  }
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;

 private:
  bool* m_pQuiet = nullptr;
  QObject* m_pWidget = nullptr;
  bool m_was;
};
// WM_COMMAND(id, code) from the control to its parent.
void NotifyParent(HWND hCtl, int nCode);
// WM_NOTIFY from the control to its parent; hdr's fields are filled in.
LRESULT NotifyParentNM(HWND hCtl, NMHDR* pHdr, UINT code);

// ---- geometry ----
// Lays out a container's menu bar, own scroll bars and client widget in its
// outer widget, and sends WM_SIZE when the client size changed.
void LayoutFrame(HWND hWnd);
// The border width of a plain child window (WS_BORDER 1, WS_EX_CLIENTEDGE 2).
int FrameInset(HWND hWnd);
void SendSizeIfChanged(HWND hWnd);
int SizeTypeOf(HWND hWnd);
QSize DesktopSize();
// Sets a widget's geometry as Windows does: no minimum size of the toolkit
// clamps a programmatic move.
void SetWidgetGeometry(QWidget* widget, const QRect& rect);
// Whether a window is top-level without a sizing border (WS_THICKFRAME):
// it keeps the size the program gives it, and the window manager is told so
// by the same minimum and maximum size (it then offers neither sizing nor
// maximising).
bool HasFixedFrame(HWND hWnd);
// The toolkit's size limits of a top-level window: a fixed frame's size,
// or the minimum tracking size of WM_GETMINMAXINFO from the current size on.
void ApplyMinMaxInfo(HWND hWnd);
// A top-level window's sizing border came or went (GWL_STYLE).
void SizingBorderChanged(HWND hWnd);
// WM_GETMINMAXINFO with the system's defaults filled in.
MINMAXINFO QueryMinMaxInfo(HWND hWnd);

// ---- painting ----
struct PaintContext {
  HWND hWnd = nullptr;
  QWidget* widget = nullptr;
  QRect updateRect;
  std::unique_ptr<QPainter> painter;
  bool defaultPaint = false;  // DefWindowProc(WM_PAINT) of a control reached
  bool erased = false;
  PaintContext* previous = nullptr;
};
PaintContext* CurrentPaint(HWND hWnd);
// An HDC drawing with the painter (the DC does not own it). bControlDC: the
// DC of an owner-drawn item (the control's font, window colours); otherwise
// the defaults of a paint DC (the system font, black on white).
HDC CreatePainterDC(QPainter* painter, HWND hWnd, const QSize& deviceSize, bool bControlDC);
// The height of a window's menu bar.
int MenuBarHeight();
// An HDC that only measures (drawing is discarded), with the window's font.
HDC CreateMeasureDC(HWND hWnd);
QPainter* PainterOfDC(HDC hdc);
void ReleaseDCObject(HDC hdc);
// The focus rectangle as the system draws it: a dotted frame (every other
// pixel) just inside rect.
void PaintFocusRect(QPainter* painter, const QRect& rect);
// Fills rect with the brush as GDI does.
void FillRectWithBrush(QPainter* painter, const QRect& rect, HBRUSH hbr);
QImage* ImageOfBitmap(HBITMAP hBitmap);
HBITMAP CreateBitmapFromImage(const QImage& image);
const QImage* ImageOfIcon(HICON hIcon);
HICON CreateIconFromImage(const QImage& image, bool bShared);
QRegion RegionOf(HRGN hRgn);
void SetRegion(HRGN hRgn, const QRegion& region);

// ---- subclassing and own frames (WindowSubclass.cpp, WindowFrame.cpp) ----
// A message to the window: through its subclass procedure when it has one.
LRESULT DeliverMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// GWLP_WNDPROC.
LONG_PTR WindowProcOf(HWND hWnd);
void SetWindowProcOf(HWND hWnd, LONG_PTR proc);
// Asks WM_NCCALCSIZE where the client area lies, places the menu bar above
// it and returns it (window coordinates, the window's own scroll bars
// inside); for windows with their own frame.
QRect LayoutOwnFrame(HWND hWnd);
// The toolkit's events on the frame of such a window (paint, mouse,
// activation); true when the event was handled.
bool OwnFrameEvent(QWidget* widget, QEvent* event);
// Default processing of the non-client messages for such windows; false
// when the message is not one of them or the window has no own frame.
bool OwnFrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
// Window DCs of such windows; ReleaseWindowDC is false for any other DC.
HDC CreateWindowDC(HWND hWnd);
bool ReleaseWindowDC(HDC hdc);
// WM_WINDOWPOSCHANGING for such windows: may change the rectangle.
void SendPosChanging(HWND hWnd, HWND hWndInsertAfter, QRect* pRect, UINT flags);
// HWND_TOPMOST / HWND_NOTOPMOST.
void SetTopMost(HWND hWnd, bool topMost);

// ---- keyboard ----
// The key being handled: lets DefWindowProc pass the toolkit's own event on.
struct KeyContext {
  QKeyEvent* event = nullptr;
  bool passOriginal = false;
  KeyContext* previous = nullptr;
};
KeyContext* CurrentKey();
UINT VirtualKeyOf(const QKeyEvent* event);
// The Windows-1252 character a key press produces (0: none).
int CharOfKey(const QKeyEvent* event);
// Sends a synthesized key press to a widget past our filter (the control's
// own handling of a key).
void DeliverKeyToWidget(QWidget* widget, int qtKey, Qt::KeyboardModifiers mods, const QString& text);
bool IsDelivering();

// ---- focus ----
HWND TrackedFocus();
void SetTrackedFocus(HWND hWnd);
// A window leaves the registry: it no longer holds the focus or the capture.
void ForgetFocusAndCapture(HWND hWnd);
// Moves our focus record and sends WM_KILLFOCUS / WM_SETFOCUS; both
// windows are repainted (their focus cue).
void FocusChanged(HWND hNew);
// The window to focus when the toolkit activates hTopLevel and gives the
// focus to hOffered: the window in hTopLevel that held the focus before (as
// Windows gives a dialog's focus back to the control that had it), else
// hOffered. The toolkit's own choice is the first control when the window
// was disabled under a modal dialog meanwhile.
HWND FocusOnActivation(HWND hTopLevel, HWND hOffered);
// The focus cues. Each top-level window hides them until the keyboard is
// used in it: a Tab, an arrow key or Alt shows them for the window (and its
// child windows) from then on; a mouse click alone does not. A top-level
// window starts with them shown when the last input before it was made was
// a key press (a dialog opened by the keyboard), else hidden. The state is
// the top-level window's (UISF_HIDEFOCUS), changed through WM_CHANGEUISTATE.
// The kind of the user's last input (a key press, or a mouse button).
void NoteUserInput(bool bKeyboard);
// A new top-level window's cues, from the last input.
void InitFocusCues(HWND hTopLevel);
// A key of the keyboard navigation went to hWnd: its top-level window shows
// its cues from now on.
void ShowFocusCues(HWND hWnd);
// Whether hWnd holds the focus and its window shows the cues: a control
// then draws its focus rectangle.
bool ShowsFocusCue(HWND hWnd);
// Whether hWnd's window hides its focus cues (ODS_NOFOCUSRECT).
bool FocusCuesHidden(HWND hWnd);
// Default processing of WM_CHANGEUISTATE, WM_UPDATEUISTATE and
// WM_QUERYUISTATE; false for any other message.
bool UiStateProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

// ---- dialogs ----
// Sends DM_GETDEFID and returns the default button's id.
UINT DefaultButtonId(HWND hDlg);
HWND TopLevelOf(HWND hWnd);
void ForgetWindow(HWND hWnd);
// The dialog of the innermost running modal loop (DialogManager.cpp); NULL
// while none runs.
HWND InnermostModalDialog();
// The program's (1252) name of a path (UTF-8) a toolkit dialog gave. A name
// 1252 cannot hold is refused with a box over the owner (caption the
// dialog's title, else "File name"): handing on a name with '?' in it
// would write to, or read, another file (FileDialog.cpp).
bool ProgramNameOfChoice(HWND owner, const std::string& utf8, const CString& title, std::string* pPath);

}  // namespace zel

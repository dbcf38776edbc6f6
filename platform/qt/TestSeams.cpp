// TestSeams.cpp - the hooks of the window layer for tests (TestSeams.h):
// answers for modal dialogs, message boxes and file dialogs, captured
// shell-open requests, beep counting, the desktop size, real key and mouse
// input, and pictures of windows.
//
// In platform/qt. Input goes through the toolkit's event delivery and
// our event filter exactly as the user's input does.
#include "TestSeams_p.h"
#include "WindowImpl_p.h"
#include "win/NeverDestroyed.h"

#include <QWheelEvent>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace zel {

namespace {
TestSeams::ModalDialogHandler s_modal;
TestSeams::MessageBoxHandler s_messageBox;
TestSeams::FileDialogHandler s_fileDialog;
std::vector<TestSeams::MessageBoxRecord> s_boxes;
std::vector<TestSeams::FileDialogRecord> s_fileDialogs;
std::vector<TestSeams::ShellOpenRecord> s_shellOpens;
bool s_captureShell = false;
int s_beeps = 0;
}  // namespace

bool HasModalTestHook() { return static_cast<bool>(s_modal); }
void CallModalTestHook(CWnd* pDialog) {
  TestSeams::ModalDialogHandler h = s_modal;  // the handler may replace itself
  if (h) h(pDialog);
}
void CountBeep() { ++s_beeps; }

const TestSeams::MessageBoxHandler& MessageBoxHook() { return s_messageBox; }
void RecordMessageBox(const TestSeams::MessageBoxRecord& r) { s_boxes.push_back(r); }
const TestSeams::FileDialogHandler& FileDialogHook() { return s_fileDialog; }
void RecordFileDialog(const TestSeams::FileDialogRecord& r) { s_fileDialogs.push_back(r); }
bool CapturingShell() { return s_captureShell; }
void RecordShellOpen(const TestSeams::ShellOpenRecord& r) { s_shellOpens.push_back(r); }

namespace {
QWidget* KeyTarget(HWND hWnd) {
  QWidget* f = QApplication::focusWidget();
  if (f != nullptr && HwndFromWidget(f) == hWnd) return f;
  if (hWnd->outer != nullptr && hWnd->outer->focusProxy() != nullptr) return hWnd->outer->focusProxy();
  return hWnd->outer;
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text) {
  if (target == nullptr) return;
  QPointer<QWidget> guard(target);
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(target, &press);
  if (guard == nullptr) return;
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(guard, &release);
}

int QtKeyOfVirtualKey(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + static_cast<int>(vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + static_cast<int>(vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_OEM_COMMA: return Qt::Key_Comma;
    case VK_OEM_PERIOD: return Qt::Key_Period;
    case VK_OEM_MINUS: return Qt::Key_Minus;
    case VK_OEM_PLUS: return Qt::Key_Plus;
    case VK_MENU: return Qt::Key_Alt;
    default: return 0;
  }
}

// One Windows-1252 character as the keys that type it.
void TypeCharacter(QWidget* target, unsigned char c) {
  switch (c) {
    case '\n': SendKey(target, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); return;
    case '\t': SendKey(target, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")); return;
    case '\b': SendKey(target, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")); return;
    default: break;
  }
  QChar u(Cp1252ToUnicode(c));
  int key = u.toUpper().unicode();
  if (u.isLetter() && u.unicode() < 128) key = Qt::Key_A + (u.toUpper().unicode() - 'A');
  Qt::KeyboardModifiers mods = u.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
  SendKey(target, key, mods, QString(u));
}

void PressVirtualKey(QWidget* target, UINT nVirtKey, UINT nModifiers) {
  Qt::KeyboardModifiers mods;
  if (nModifiers & MK_SHIFT) mods |= Qt::ShiftModifier;
  if (nModifiers & MK_CONTROL) mods |= Qt::ControlModifier;
  if (nVirtKey == VK_MENU) mods |= Qt::AltModifier;  // as the toolkit reports the Alt key itself
  int key = QtKeyOfVirtualKey(nVirtKey);
  QString text;
  switch (nVirtKey) {
    case VK_RETURN: text = QStringLiteral("\r"); break;
    case VK_TAB:
      text = QStringLiteral("\t");
      if (mods & Qt::ShiftModifier) key = Qt::Key_Backtab;
      break;
    case VK_BACK: text = QStringLiteral("\b"); break;
    case VK_ESCAPE: text = QString(QChar(27)); break;
    case VK_SPACE: text = QStringLiteral(" "); break;
    default:
      if ((mods & Qt::ControlModifier) && nVirtKey >= 'A' && nVirtKey <= 'Z') {
        text = QString(QChar(static_cast<char16_t>(nVirtKey - 'A' + 1)));
      } else if (nVirtKey >= 'A' && nVirtKey <= 'Z') {
        text = QString(
            QChar((mods & Qt::ShiftModifier) ? static_cast<char16_t>(nVirtKey) : static_cast<char16_t>(nVirtKey + 32)));
      } else if (nVirtKey >= '0' && nVirtKey <= '9') {
        text = QString(QChar(static_cast<char16_t>(nVirtKey)));
      }
      break;
  }
  if (key == 0) return;
  SendKey(target, key, mods, text);
}

QWidget* MouseTarget(HWND hWnd, QPoint* pt) {
  QWidget* base = hWnd->client != nullptr ? hWnd->client.data() : hWnd->outer.data();
  if (base == nullptr) return nullptr;
  QWidget* child = base->childAt(*pt);
  if (child != nullptr) {
    *pt = child->mapFrom(base, *pt);
    return child;
  }
  return base;
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint pt, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pt), QPointF(w->mapToGlobal(pt)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
}  // namespace

}  // namespace zel

using namespace zel;

namespace zel {
TestSeams::ToolkitDialogHandler& ToolkitHandler();
}  // namespace zel

namespace TestSeams {

void SetModalDialogHandler(ModalDialogHandler handler) { s_modal = std::move(handler); }
void SetMessageBoxHandler(MessageBoxHandler handler) { s_messageBox = std::move(handler); }
const std::vector<MessageBoxRecord>& MessageBoxes() { return s_boxes; }
void ClearMessageBoxes() { s_boxes.clear(); }
void SetFileDialogHandler(FileDialogHandler handler) { s_fileDialog = std::move(handler); }
const std::vector<FileDialogRecord>& FileDialogs() { return s_fileDialogs; }
void ClearFileDialogs() { s_fileDialogs.clear(); }
void CaptureShellOpen(BOOL bCapture) { s_captureShell = bCapture != FALSE; }
const std::vector<ShellOpenRecord>& ShellOpens() { return s_shellOpens; }
void ClearShellOpens() { s_shellOpens.clear(); }
int BeepCount() { return s_beeps; }
void ResetBeepCount() { s_beeps = 0; }
void SetDesktopSize(int cx, int cy) { SetDesktopSizeOverride(cx, cy); }

void TypeText(HWND hWnd, LPCSTR lpszText) {
  if (!IsLive(hWnd) || lpszText == nullptr) return;
  if (GetFocus() != hWnd && !IsChild(hWnd, GetFocus())) SetFocus(hWnd);
  for (const char* p = lpszText; *p != '\0' && IsLive(hWnd); ++p)
    TypeCharacter(KeyTarget(hWnd), static_cast<unsigned char>(*p));
}

void PressKey(HWND hWnd, UINT nVirtKey, UINT nModifiers) {
  if (!IsLive(hWnd)) return;
  if (GetFocus() != hWnd && !IsChild(hWnd, GetFocus())) SetFocus(hWnd);
  PressVirtualKey(KeyTarget(hWnd), nVirtKey, nModifiers);
}

void ClickAt(HWND hWnd, POINT ptClient) {
  if (!IsLive(hWnd)) return;
  // The press moves the focus first, as the user's click does.
  QWidget* outer = hWnd->outer;
  if (outer != nullptr && (outer->focusPolicy() & Qt::ClickFocus) && GetFocus() != hWnd && IsWindowEnabled(hWnd)) {
    SetFocus(hWnd);
  }
  if (!IsLive(hWnd)) return;
  QPoint pt(ptClient.x, ptClient.y);
  QWidget* w = MouseTarget(hWnd, &pt);
  if (w == nullptr) return;
  QPointer<QWidget> guard(w);
  SendMouse(w, QEvent::MouseButtonPress, pt, Qt::LeftButton, Qt::LeftButton);
  if (guard != nullptr) SendMouse(guard, QEvent::MouseButtonRelease, pt, Qt::LeftButton, Qt::NoButton);
}

void Click(HWND hWnd) {
  RECT r;
  GetClientRect(hWnd, &r);
  ClickAt(hWnd, POINT{(r.right - r.left) / 2, (r.bottom - r.top) / 2});
}

void MouseMove(HWND hWnd, POINT ptClient) {
  if (!IsLive(hWnd)) return;
  QPoint pt(ptClient.x, ptClient.y);
  QWidget* w = hWnd->client != nullptr ? hWnd->client.data() : hWnd->outer.data();
  if (w == nullptr) return;
  if (QWidget* grabber = QWidget::mouseGrabber()) {
    pt = grabber->mapFromGlobal(w->mapToGlobal(pt));
    w = grabber;
  } else {
    w = MouseTarget(hWnd, &pt);
  }
  SendMouse(w, QEvent::MouseMove, pt, Qt::NoButton, Qt::NoButton);
}

void Wheel(HWND hWnd, int nDelta, POINT ptClient) {
  if (!IsLive(hWnd)) return;
  QPoint pt(ptClient.x, ptClient.y);
  QWidget* w = MouseTarget(hWnd, &pt);
  if (w == nullptr) return;
  QWheelEvent e(QPointF(pt), QPointF(w->mapToGlobal(pt)), QPoint(), QPoint(0, nDelta), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &e);
}

namespace {
// The deepest widget at a point of the window rectangle; *pt becomes local.
QWidget* WindowMouseTarget(HWND hWnd, QPoint* pt) {
  QWidget* outer = hWnd->outer;
  if (outer == nullptr) return nullptr;
  QWidget* child = outer->childAt(*pt);
  if (child == nullptr) return outer;
  *pt = child->mapFrom(outer, *pt);
  return child;
}

void SendMouseAtGlobal(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QWidget* target = QWidget::mouseGrabber() != nullptr ? QWidget::mouseGrabber() : w;
  SendMouse(target, type, target->mapFromGlobal(global), button, buttons);
}
}  // namespace

void MouseMoveInWindow(HWND hWnd, POINT ptWindow) {
  if (!IsLive(hWnd)) return;
  QPoint pt(ptWindow.x, ptWindow.y);
  QWidget* w = WindowMouseTarget(hWnd, &pt);
  if (w != nullptr) SendMouseAtGlobal(w, QEvent::MouseMove, w->mapToGlobal(pt), Qt::NoButton, Qt::NoButton);
}

void ClickInWindow(HWND hWnd, POINT ptWindow) { DragInWindow(hWnd, ptWindow, ptWindow); }

void DragInWindow(HWND hWnd, POINT ptFrom, POINT ptTo) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return;
  QPoint globalTo = hWnd->outer->mapToGlobal(QPoint(ptTo.x, ptTo.y));
  QPoint pt(ptFrom.x, ptFrom.y);
  QPointer<QWidget> w = WindowMouseTarget(hWnd, &pt);
  if (w == nullptr) return;
  QPoint globalFrom = w->mapToGlobal(pt);
  SendMouse(w, QEvent::MouseButtonPress, pt, Qt::LeftButton, Qt::LeftButton);
  if (globalTo != globalFrom) {
    QPoint mid = (globalFrom + globalTo) / 2;
    for (QPoint g : {mid, globalTo}) {
      if (w == nullptr) return;
      SendMouseAtGlobal(w, QEvent::MouseMove, g, Qt::NoButton, Qt::LeftButton);
    }
  }
  if (w != nullptr) SendMouseAtGlobal(w, QEvent::MouseButtonRelease, globalTo, Qt::LeftButton, Qt::NoButton);
}

void ProcessEvents() {
  EnsureGuiApplication();
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(m.wParam));
        break;
      }
      DispatchMessage(&m);
    }
  }
  // The idle moment the modal loop reaches now, through the loop's own
  // hook: the event dispatcher, woken first so that it does not wait, goes
  // through its about-to-block step.
  if (QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance()) {
    pDispatcher->wakeUp();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

int MenuBarObjectCount() {
  EnsureGuiApplication();
  int n = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QMenuBar* bar : top->findChildren<QMenuBar*>()) {
      n += 1 + static_cast<int>(bar->findChildren<QAction*>().size() + bar->findChildren<QMenu*>().size());
    }
  }
  return n;
}

BOOL GetDroppedList(HWND hCombo, DroppedListView* pView) {
  if (!IsLive(hCombo) || hCombo->kind != WindowKind::ComboBox || pView == nullptr) return FALSE;
  auto* cb = qobject_cast<QComboBox*>(hCombo->outer.data());
  if (cb == nullptr || !SendMessage(hCombo, CB_GETDROPPEDSTATE, 0, 0)) return FALSE;
  QAbstractItemView* view = cb->view();
  QWidget* popup = view->parentWidget();
  if (popup == nullptr || !popup->isVisible()) return FALSE;
  const QRect list = popup->geometry();
  pView->rcList = {list.left(), list.top(), list.right() + 1, list.bottom() + 1};
  pView->nItemHeight = cb->count() > 0 ? view->visualRect(view->model()->index(0, 0)).height() : 0;
  pView->nShownItems = pView->nItemHeight > 0 ? view->viewport()->height() / pView->nItemHeight : 0;
  pView->bScrollBar = view->verticalScrollBar()->isVisible() ? TRUE : FALSE;
  return TRUE;
}

unsigned long NativeWindowId(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->IsChild() || hWnd->outer == nullptr || !hWnd->outer->isWindow()) return 0;
  return static_cast<unsigned long>(hWnd->outer->internalWinId());
}

BOOL GrabScreenToPng(LPCSTR lpszPath) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr || lpszPath == nullptr) return FALSE;
  return screen->grabWindow(0).save(QString::fromLocal8Bit(lpszPath), "PNG") ? TRUE : FALSE;
}

std::vector<COLORREF> GrabScreenPixels(const RECT& rc) {
  std::vector<COLORREF> pixels;
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
  if (screen == nullptr || area.isEmpty() || !QRect(QPoint(0, 0), screen->size()).contains(area)) return pixels;
  const QImage img = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
  if (img.size() != area.size()) return pixels;
  pixels.reserve(static_cast<size_t>(img.width()) * static_cast<size_t>(img.height()));
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) pixels.push_back(RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
  }
  return pixels;
}

void SetToolkitDialogHandler(ToolkitDialogHandler handler) { zel::ToolkitHandler() = std::move(handler); }

BOOL GrabWindowToPng(HWND hWnd, LPCSTR lpszPath) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr || lpszPath == nullptr) return FALSE;
  QImage img = hWnd->outer->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  if (hWnd->hRgn != nullptr) {
    // Only what lies inside the window region is the window's.
    QRegion region = RegionOf(hWnd->hRgn);
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        if (!region.contains(QPoint(x, y))) img.setPixel(x, y, qRgba(0, 0, 0, 0));
      }
    }
  }
  return img.save(QString::fromLocal8Bit(lpszPath), "PNG");
}

COLORREF GrabPixel(HWND hWnd, int x, int y) {
  if (!IsLive(hWnd) || hWnd->client == nullptr) return CLR_INVALID;
  QImage img = hWnd->client->grab().toImage();
  if (!img.rect().contains(x, y)) return CLR_INVALID;
  return FromQColor(img.pixelColor(x, y));
}

COLORREF GrabWindowPixel(HWND hWnd, int x, int y) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return CLR_INVALID;
  QImage img = hWnd->outer->grab().toImage();
  if (!img.rect().contains(x, y)) return CLR_INVALID;
  return FromQColor(img.pixelColor(x, y));
}

}  // namespace TestSeams

namespace zel {

TestSeams::ToolkitDialogHandler& ToolkitHandler() {
  static NeverDestroyed<TestSeams::ToolkitDialogHandler> s_handler;
  return *s_handler;
}

bool HasToolkitDialogHandler() { return static_cast<bool>(ToolkitHandler()); }

bool IsHeadless() {
  EnsureGuiApplication();
  return QGuiApplication::platformName() == QLatin1String("offscreen") ||
         QGuiApplication::platformName() == QLatin1String("minimal");
}

DialogRoute RouteOfDialog(bool bHasTestHandler) {
  if (HasToolkitDialogHandler()) return DialogRoute::Toolkit;
  if (bHasTestHandler) return DialogRoute::TestHandler;
  return IsHeadless() ? DialogRoute::Headless : DialogRoute::Toolkit;
}

namespace {
// The widget of a toolkit dialog that the keyboard reaches: the one with
// the focus, as the window system delivers keys to the active window.
QWidget* DialogKeyTarget(QDialog& dialog) {
  QWidget* f = QApplication::focusWidget();
  if (f != nullptr && (f == &dialog || dialog.isAncestorOf(f))) return f;
  return dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
}

CString TextOfWidget(const QWidget* w) {
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return FromQt(edit->text()).c_str();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return FromQt(button->text()).c_str();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return FromQt(combo->currentText()).c_str();
  return CString();
}
}  // namespace

namespace {
// Ends a toolkit dialog's run: its owner is the active window again, as on
// Windows, also where the window manager would give the focus to the window
// under the pointer (the owner's keys would go nowhere).
int ReactivateOwner(HWND hOwner, int nResult) {
  HWND top = TopLevelOf(hOwner);
  if (IsLive(top) && top->outer != nullptr && top->outer->isVisible()) top->outer->activateWindow();
  return nResult;
}
}  // namespace

int ExecToolkitDialog(QDialog& dialog, HWND hOwner) {
  if (!ToolkitHandler()) return ReactivateOwner(hOwner, dialog.exec());
  QPointer<QDialog> guard(&dialog);
  QTimer::singleShot(0, &dialog, [&dialog, guard, hOwner] {
    QCoreApplication::processEvents();
    TestSeams::ToolkitDialogView view{};
    view.title = FromQt(dialog.windowTitle()).c_str();
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
      for (QAbstractButton* b : box->buttons()) {
        if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) view.acceptText = FromQt(b->text()).c_str();
      }
    }
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      view.text = FromQt(box->text()).c_str();
      if (auto* buttons = box->findChild<QDialogButtonBox*>()) {
        QList<QAbstractButton*> shown = buttons->buttons();
        std::sort(shown.begin(), shown.end(),
                  [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() < b->x(); });
        for (const QAbstractButton* b : shown) view.buttonTexts.push_back(FromQt(b->text()).c_str());
      }
    }
    const QRect r = dialog.frameGeometry();
    view.rcDialog = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    if (IsLive(TopLevelOf(hOwner))) GetWindowRect(TopLevelOf(hOwner), &view.rcOwner);
    view.grab = [&dialog](LPCSTR path) {
      return dialog.grab().save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
    };
    view.type = [&dialog, guard](LPCSTR text) {
      for (const char* p = text; p != nullptr && *p != '\0' && guard != nullptr && dialog.isVisible(); ++p) {
        TypeCharacter(DialogKeyTarget(dialog), static_cast<unsigned char>(*p));
      }
    };
    view.press = [&dialog, guard](UINT nVirtKey, UINT nModifiers) {
      if (guard != nullptr && dialog.isVisible()) PressVirtualKey(DialogKeyTarget(dialog), nVirtKey, nModifiers);
    };
    view.isOpen = [&dialog, guard] { return guard != nullptr && dialog.isVisible() ? TRUE : FALSE; };
    view.focusText = [&dialog, guard] {
      return guard != nullptr && dialog.isVisible() ? TextOfWidget(DialogKeyTarget(dialog)) : CString();
    };
    ToolkitHandler()(view);
    if (guard != nullptr && dialog.isVisible()) dialog.reject();
  });
  return ReactivateOwner(hOwner, dialog.exec());
}

}  // namespace zel

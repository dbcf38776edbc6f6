// WindowFocus.cpp - the keyboard focus and the mouse capture of the Qt
// backend's windows.
//
// In platform/qt. Our own record of the focus and the capture is what
// GetFocus / GetCapture answer and what WM_KILLFOCUS / WM_SETFOCUS follow,
// independent of whether the toolkit thinks the window is active (it reports
// focus changes only for active windows). Invariant: the record only ever
// holds a live window or NULL. Also the focus cues: whether a top-level
// window shows its focus rectangles (hidden until the keyboard is used in
// it, as UISF_HIDEFOCUS).
#include "WindowImpl_p.h"

#include <QAbstractScrollArea>
#include <QWidget>

using namespace zel;

namespace zel {
namespace {
HWND s_focus = nullptr;
HWND s_capture = nullptr;
bool s_lastInputKeyboard = false;

// A control whose focus cue may have changed draws anew (a list view's
// rows, in its viewport, too).
void RepaintCue(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return;
  if (hWnd->kind == WindowKind::Generic || hWnd->kind == WindowKind::Dialog) return;
  hWnd->outer->update();
  if (auto* area = qobject_cast<QAbstractScrollArea*>(hWnd->outer.data())) area->viewport()->update();
}
}  // namespace

void ForgetFocusAndCapture(HWND hWnd) {
  if (s_focus == hWnd) s_focus = nullptr;
  if (s_capture == hWnd) s_capture = nullptr;
  for (HWND top : TopLevelWindows()) {
    if (top->lastFocus == hWnd) top->lastFocus = nullptr;
  }
}

HWND TrackedFocus() { return IsLive(s_focus) ? s_focus : nullptr; }
void SetTrackedFocus(HWND hWnd) { s_focus = hWnd; }

void FocusChanged(HWND hNew) {
  if (hNew != nullptr && !IsLive(hNew)) hNew = nullptr;
  HWND hOld = IsLive(s_focus) ? s_focus : nullptr;
  if (hOld == hNew) return;
  s_focus = hNew;
  if (hOld != nullptr) {
    HWND top = TopLevelOf(hOld);
    if (top != nullptr && (hNew == nullptr || TopLevelOf(hNew) != top)) top->lastFocus = hOld;
  }
  // The toolkit repaints a widget on its own focus change only in an active
  // window; the focus cue follows our record.
  RepaintCue(hOld);
  RepaintCue(hNew);
  if (hOld != nullptr) SendMessage(hOld, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hNew), 0);
  if (hNew != nullptr && IsLive(hNew) && s_focus == hNew) {
    SendMessage(hNew, WM_SETFOCUS, reinterpret_cast<WPARAM>(hOld), 0);
  }
}

HWND FocusOnActivation(HWND hTopLevel, HWND hOffered) {
  if (!IsLive(hTopLevel)) return hOffered;
  HWND held = TrackedFocus();
  if (held == nullptr || TopLevelOf(held) != hTopLevel) held = hTopLevel->lastFocus;
  if (!IsLive(held) || held == hTopLevel || TopLevelOf(held) != hTopLevel || !IsWindowVisible(held) ||
      !IsWindowEnabled(held)) {
    return hOffered;
  }
  return held;
}

void NoteUserInput(bool bKeyboard) { s_lastInputKeyboard = bKeyboard; }

void InitFocusCues(HWND hTopLevel) {
  if (IsLive(hTopLevel)) hTopLevel->focusCuesHidden = !s_lastInputKeyboard;
}

void ShowFocusCues(HWND hWnd) {
  if (IsLive(hWnd) && FocusCuesHidden(hWnd)) {
    SendMessage(hWnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  }
}

namespace {
// Whether the cues are hidden after the change MAKEWPARAM(action, flags).
bool HiddenAfter(bool bHidden, WPARAM wParam) {
  if ((HIWORD(wParam) & UISF_HIDEFOCUS) == 0) return bHidden;
  switch (LOWORD(wParam)) {
    case UIS_SET: return true;
    case UIS_CLEAR: return false;
    case UIS_INITIALIZE: return !s_lastInputKeyboard;
    default: return bHidden;
  }
}
}  // namespace

bool UiStateProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_CHANGEUISTATE: {
      *pResult = 0;
      if (hWnd->IsChild() && IsLive(hWnd->parent)) {
        SendMessage(hWnd->parent, WM_CHANGEUISTATE, wParam, lParam);
      } else if (HiddenAfter(hWnd->focusCuesHidden, wParam) != hWnd->focusCuesHidden) {
        SendMessage(hWnd, WM_UPDATEUISTATE, wParam, lParam);
      }
      return true;
    }
    case WM_UPDATEUISTATE: {
      // One state for the window and its children: the top-level window's.
      *pResult = 0;
      HWND top = TopLevelOf(hWnd);
      if (top == nullptr) return true;
      bool bHidden = HiddenAfter(top->focusCuesHidden, wParam);
      if (bHidden != top->focusCuesHidden) {
        top->focusCuesHidden = bHidden;
        HWND focus = TrackedFocus();
        if (focus != nullptr && TopLevelOf(focus) == top) RepaintCue(focus);
      }
      return true;
    }
    case WM_QUERYUISTATE: *pResult = FocusCuesHidden(hWnd) ? UISF_HIDEFOCUS : 0; return true;
    default: return false;
  }
}

bool FocusCuesHidden(HWND hWnd) {
  HWND top = TopLevelOf(hWnd);
  return top == nullptr || top->focusCuesHidden;
}

bool ShowsFocusCue(HWND hWnd) { return hWnd != nullptr && TrackedFocus() == hWnd && !FocusCuesHidden(hWnd); }
}  // namespace zel

HWND SetFocus(HWND hWnd) {
  HWND old = TrackedFocus();
  if (hWnd == nullptr) {
    FocusChanged(nullptr);
    return old;
  }
  if (!IsLive(hWnd) || hWnd->outer == nullptr) return nullptr;
  HWND top = TopLevelOf(hWnd);
  if (top != nullptr && top->outer != nullptr && top->outer->isVisible() && !top->outer->isActiveWindow()) {
    top->outer->activateWindow();
  }
  QWidget* target = hWnd->client != nullptr ? hWnd->client.data() : hWnd->outer.data();
  if (hWnd->kind != WindowKind::Generic && hWnd->kind != WindowKind::Dialog) target = hWnd->outer;
  if (target->focusPolicy() == Qt::NoFocus) target->setFocusPolicy(Qt::ClickFocus);
  target->setFocus(Qt::OtherFocusReason);
  // The toolkit reports focus changes only for active windows; our record
  // and the focus messages do not depend on that.
  FocusChanged(hWnd);
  return old;
}

HWND GetFocus() { return TrackedFocus(); }

HWND SetCapture(HWND hWnd) {
  HWND old = IsLive(s_capture) ? s_capture : nullptr;
  if (!IsLive(hWnd)) return old;
  if (old != nullptr && old != hWnd) {
    if (old->client != nullptr && QWidget::mouseGrabber() == old->client) old->client->releaseMouse();
    SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  }
  s_capture = hWnd;
  QWidget* w = hWnd->client != nullptr ? hWnd->client.data() : hWnd->outer.data();
  if (w != nullptr && w->isVisible()) w->grabMouse();
  return old;
}

BOOL ReleaseCapture() {
  HWND old = IsLive(s_capture) ? s_capture : nullptr;
  s_capture = nullptr;
  if (old != nullptr) {
    QWidget* w = old->client != nullptr ? old->client.data() : old->outer.data();
    if (w != nullptr && QWidget::mouseGrabber() == w) w->releaseMouse();
    SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  }
  return TRUE;
}

HWND GetCapture() { return IsLive(s_capture) ? s_capture : nullptr; }

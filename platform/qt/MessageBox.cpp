// MessageBox.cpp - message boxes and beeps of the Qt backend.
//
// In platform/qt. Every box is recorded for tests; a test's handler
// answers it, and under the offscreen platform without a handler the box
// answers with its default button, so nothing waits for a user who is not
// there (TestSeams_p.h decides which).
#include "TestSeams_p.h"
#include "WindowImpl_p.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace zel;

namespace {
std::vector<int> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}

const char* LabelOf(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    case IDTRYAGAIN: return "&Try Again";
    case IDCONTINUE: return "&Continue";
    default: return "OK";
  }
}
}  // namespace

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  EnsureGuiApplication();
  TestSeams::MessageBoxRecord rec;
  rec.text = lpText != nullptr ? lpText : "";
  rec.caption = lpCaption != nullptr ? lpCaption : "Error";
  rec.type = uType;
  rec.owner = hWnd;
  std::vector<int> buttons = ButtonsOf(uType);
  size_t def = std::min<size_t>((uType & MB_DEFMASK) >> 8, buttons.size() - 1);
  int result;
  const DialogRoute route = RouteOfDialog(static_cast<bool>(MessageBoxHook()));
  if (route == DialogRoute::TestHandler) {
    result = MessageBoxHook()(rec);
  } else if (route == DialogRoute::Headless) {
    result = buttons[def];
  } else {
    HWND owner = TopLevelOf(hWnd);
    QMessageBox box(owner != nullptr ? owner->outer.data() : nullptr);
    box.setWindowTitle(ToQt(rec.caption.GetString()));
    box.setText(ToQt(rec.text.GetString()));
    switch (uType & MB_ICONMASK) {
      case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
      case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
      default: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<QPushButton*> qb;
    for (int id : buttons) {
      QMessageBox::ButtonRole role = (id == IDCANCEL || id == IDNO) ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
      qb.push_back(box.addButton(QString::fromLatin1(LabelOf(id)), role));
    }
    box.setDefaultButton(qb[def]);
    bool hasCancel = std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end();
    if (hasCancel)
      box.setEscapeButton(
          qb[static_cast<size_t>(std::find(buttons.begin(), buttons.end(), IDCANCEL) - buttons.begin())]);
    if (buttons.size() == 1) box.setEscapeButton(qb[0]);
    ExecToolkitDialog(box, owner);
    result = hasCancel ? IDCANCEL : buttons[def];
    for (size_t i = 0; i < qb.size(); ++i) {
      if (box.clickedButton() == qb[i]) result = buttons[i];
    }
  }
  rec.result = result;
  RecordMessageBox(rec);
  return result;
}

BOOL MessageBeep(UINT) {
  CountBeep();
  QApplication::beep();  // nothing to hear on the offscreen platform
  return TRUE;
}

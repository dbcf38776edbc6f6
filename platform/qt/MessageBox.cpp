// MessageBox.cpp - message boxes and beeps of the Qt backend.
//
// In platform/qt. Every box is recorded for tests; a test's handler
// answers it, and under the offscreen platform without a handler the box
// answers with its default button, so nothing waits for a user who is not
// there (TestSeams_p.h decides which).
#include "TestSeams_p.h"
#include "WindowImpl_p.h"
#include "win/PlatformTexts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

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

// The box's icon drawn at the box's pixel density: the toolkit's own are
// 32-pixel bitmaps, blurred when the screen is scaled. A red disc with a
// cross (error), a yellow triangle with "!" (warning), a blue disc with "?"
// (question) or "i" (information).
QPixmap BoxIcon(UINT type, const QMessageBox& box) {
  const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  const qreal dpr = box.devicePixelRatio();
  QPixmap pixmap(QSize(size, size) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  const QRectF disc(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
  QPen outline(QColor(0, 0, 0, 110), s / 32.0);
  QFont font = box.font();
  font.setBold(true);
  font.setPixelSize(static_cast<int>(s * 0.62));
  auto mark = [&](const QString& text, QColor colour, QRectF area) {
    p.setPen(colour);
    p.setFont(font);
    p.drawText(area, Qt::AlignCenter, text);
  };
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: {
      p.setPen(outline);
      p.setBrush(QColor(204, 35, 35));
      p.drawEllipse(disc);
      QPen cross(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap);
      p.setPen(cross);
      p.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
      p.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
      break;
    }
    case MB_ICONEXCLAMATION: {
      QPolygonF triangle;
      triangle << QPointF(s * 0.5, s * 0.05) << QPointF(s * 0.97, s * 0.92) << QPointF(s * 0.03, s * 0.92);
      p.setPen(QPen(QColor(90, 70, 0), s / 24.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(QColor(250, 204, 21));
      p.drawPolygon(triangle);
      mark(QStringLiteral("!"), Qt::black, QRectF(0, s * 0.22, s, s * 0.7));
      break;
    }
    case MB_ICONQUESTION:
    case MB_ICONASTERISK:
      p.setPen(outline);
      p.setBrush(QColor(37, 99, 200));
      p.drawEllipse(disc);
      mark((type & MB_ICONMASK) == MB_ICONQUESTION ? QStringLiteral("?") : QStringLiteral("i"), Qt::white, disc);
      break;
    default: break;
  }
  p.end();
  return pixmap;
}

// The width a box's caption needs in a window manager's title bar: the
// managers draw it in a font of their own, bold and about one and a half
// times the dialog font (twm: 17-pixel Helvetica bold over an 11-pixel
// dialog font), between buttons about as wide as the bar is high (an icon
// or menu button on one side, up to three on the other).
int CaptionWidth(const QMessageBox& box) {
  QFont title = box.font();
  title.setBold(true);
  const int pixels = std::max(QFontInfo(box.font()).pixelSize(), 1);
  title.setPixelSize(pixels * 8 / 5);
  const int barHeight = title.pixelSize() + 8;
  return QFontMetrics(title).horizontalAdvance(box.windowTitle()) + 4 * barHeight;
}

// The toolkit sizes a box to its text and buttons and allows its caption
// only a small margin: the buttons' row is made as wide as the caption
// needs, so the box is never narrower than its title bar's text.
void KeepCaptionWhole(QMessageBox& box) {
  auto* buttons = box.findChild<QDialogButtonBox*>();
  if (buttons == nullptr || box.layout() == nullptr) return;
  const QMargins margins = box.layout()->contentsMargins();
  buttons->setMinimumWidth(CaptionWidth(box) - margins.left() - margins.right());
}

// A button's label in the interface language the program handed over.
const char* LabelOf(int id) {
  switch (id) {
    case IDCANCEL: return AfxGetPlatformText(AFX_PLATFORM_TEXT_BUTTON_CANCEL);
    case IDABORT: return AfxGetPlatformText(AFX_PLATFORM_TEXT_BUTTON_ABORT);
    case IDRETRY: return AfxGetPlatformText(AFX_PLATFORM_TEXT_BUTTON_RETRY);
    case IDIGNORE: return AfxGetPlatformText(AFX_PLATFORM_TEXT_BUTTON_IGNORE);
    case IDYES: return AfxGetPlatformText(AFX_PLATFORM_TEXT_BUTTON_YES);
    case IDNO: return AfxGetPlatformText(AFX_PLATFORM_TEXT_BUTTON_NO);
    case IDTRYAGAIN: return AfxGetPlatformText(AFX_PLATFORM_TEXT_BUTTON_TRY_AGAIN);
    case IDCONTINUE: return AfxGetPlatformText(AFX_PLATFORM_TEXT_BUTTON_CONTINUE);
    default: return AfxGetPlatformText(AFX_PLATFORM_TEXT_BUTTON_OK);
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
    if (uType & MB_ICONMASK) box.setIconPixmap(BoxIcon(uType, box));
    std::vector<QPushButton*> qb;
    for (int id : buttons) {
      // The toolkit orders a box's buttons by their roles: a refusing one
      // only where it stands last, so that each kind keeps its own order
      // ("Cancel" first before "Try Again" and "Continue").
      const bool refuses = (id == IDCANCEL || id == IDNO) && id == buttons.back();
      QMessageBox::ButtonRole role = refuses ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
      qb.push_back(box.addButton(ToQt(LabelOf(id)), role));
    }
    KeepCaptionWhole(box);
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
  // The toolkit's beep needs its application object; before one exists (or
  // without a display) there is nothing to beep with. Nothing to hear on the
  // offscreen platform either.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
  return TRUE;
}

// ButtonControl.cpp - the "Button" class of the Qt backend: push buttons,
// check boxes, radio buttons (with their groups) and group boxes.
//
// In platform/qt. The check state belongs to us, not to the toolkit: a
// click changes it only for the automatic styles (and for an automatic
// radio button also unchecks the others of its WS_GROUP group), then the
// parent gets BN_CLICKED. BM_SETCHECK never notifies. The focus shows as
// the system's dotted rectangle, not the style's, and only while the window
// shows its focus cues; owner-drawn buttons get ODS_NOFOCUSRECT otherwise.
#include "WindowImpl_p.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <functional>

namespace zel {
namespace {

// Implements the Button window class by creating a toolkit widget per style in Create: check
// boxes, radio buttons, a group box that ignores the mouse, or a push button that can defer
// painting to its parent through WM_DRAWITEM. The toolkit's clicked signal goes to Clicked, which
// alone changes the check state: only for the automatic styles, and for automatic radios by
// unchecking the rest of the WS_GROUP run. It then sends BN_CLICKED through NotifyParent. Proc
// translates BM_ messages into GetCheck/SetCheck and widget calls; SetCheck changes state inside a
// QuietScope. Each widget hides the style's own focus frame and paints the dotted one only while
// ShowsFocusCue allows it.
DWORD ButtonType(HWND h) { return h->style & BS_TYPEMASK; }

// The style draws no focus of its own: the focus cue is ours, drawn only
// while the window shows its cues (WindowFocus.cpp).
void DropStyleFocus(QStyleOptionButton* opt) {
  // Clearing both flags stops any style from drawing its own focus frame.
  opt->state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
}

// Check boxes and radio buttons whose state only we change; the focus cue
// is a dotted rectangle around the label.
template <class Base, QStyle::ControlElement kElement, QStyle::SubElement kFocusRect>
class PlainCheckButton : public Base {
 public:
  PlainCheckButton(HWND h, QWidget* parent) : Base(parent), m_h(h) {}

 protected:
  // Left empty so a click never toggles the widget; Clicked decides the new state from the button
  // style.
  void nextCheckState() override {}
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton opt;
    this->initStyleOption(&opt);
    DropStyleFocus(&opt);
    p.drawControl(kElement, opt);
    if (ShowsFocusCue(m_h)) PaintFocusRect(&p, this->style()->subElementRect(kFocusRect, &opt, this));
  }

 private:
  HWND m_h;
};
using PlainCheckBox = PlainCheckButton<QCheckBox, QStyle::CE_CheckBox, QStyle::SE_CheckBoxFocusRect>;
using PlainRadioButton = PlainCheckButton<QRadioButton, QStyle::CE_RadioButton, QStyle::SE_RadioButtonFocusRect>;

// A push button whose face may be drawn by its parent (BS_OWNERDRAW). The
// focus cue of the others is a dotted rectangle inside the face.
class OwnerPushButton : public QPushButton {
 public:
  OwnerPushButton(HWND h, QWidget* parent) : QPushButton(parent), m_h(h) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    // The widget can outlive its window handle; it then falls back to plain toolkit painting
    // without reading m_h.
    if (!IsLive(m_h)) {
      QPushButton::paintEvent(e);
      return;
    }
    // Owner drawing needs a live parent to receive WM_DRAWITEM; without one the face is drawn
    // normally.
    if (ButtonType(m_h) == BS_OWNERDRAW && IsLive(m_h->parent)) {
      PaintByOwner();
      return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    DropStyleFocus(&opt);
    p.drawControl(QStyle::CE_PushButton, opt);
    // A 75x23 button gets its focus rectangle at (3,3), size 69x17.
    if (ShowsFocusCue(m_h)) PaintFocusRect(&p, rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset));
  }

 private:
  // From the button's edge to its focus rectangle.
  static constexpr int kFocusInset = 3;

  // Wraps this widget's painter in a DC, sends WM_DRAWITEM synchronously and releases the DC only
  // afterwards, so the owner draws while the painter is active. The state bits mirror pressed,
  // focused, disabled and hidden focus cues.
  void PaintByOwner() {
    QPainter p(this);
    HDC hdc = CreatePainterDC(&p, m_h, size(), true);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = m_h->id;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (isDown() ? ODS_SELECTED : 0) | (TrackedFocus() == m_h ? ODS_FOCUS : 0) |
                    (isEnabled() ? 0 : ODS_DISABLED) | (FocusCuesHidden(m_h) ? ODS_NOFOCUSRECT : 0);
    dis.hwndItem = m_h;
    dis.hDC = hdc;
    SetRect(&dis.rcItem, 0, 0, width(), height());
    SendMessage(m_h->parent, WM_DRAWITEM, m_h->id, reinterpret_cast<LPARAM>(&dis));
    ReleaseDCObject(hdc);
  }

  HWND m_h;
};

class ButtonBehaviour : public WindowBehaviour {
 public:
  void Create(HWND h, QWidget* parent, const CREATESTRUCT&) override {
    QAbstractButton* b = nullptr;
    QWidget* w = nullptr;
    switch (ButtonType(h)) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE: {
        auto* c = new PlainCheckBox(h, parent);
        // Only the two 3-state styles allow the indeterminate state.
        c->setTristate(ButtonType(h) == BS_3STATE || ButtonType(h) == BS_AUTO3STATE);
        b = c;
        break;
      }
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: {
        auto* r = new PlainRadioButton(h, parent);
        // Auto-exclusive is off so the toolkit never unchecks siblings; groups are handled in
        // Clicked.
        r->setAutoExclusive(false);
        b = r;
        break;
      }
      case BS_GROUPBOX: {
        auto* g = new QGroupBox(parent);
        // The group box passes mouse events to whatever lies beneath and never takes focus.
        g->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        g->setFocusPolicy(Qt::NoFocus);
        w = g;
        break;
      }
      default: {
        auto* p = new OwnerPushButton(h, parent);
        p->setAutoDefault(false);
        p->setDefault(ButtonType(h) == BS_DEFPUSHBUTTON);
        b = p;
        break;
      }
    }
    if (b != nullptr) {
      // WS_TABSTOP buttons take focus from Tab and clicks; others only from clicks.
      b->setFocusPolicy((h->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
      // Using the widget as context drops the connection when the widget is destroyed; Clicked
      // still checks that the handle is live.
      QObject::connect(b, &QAbstractButton::clicked, b, [h](bool) { Clicked(h); });
      w = b;
    }
    h->outer = w;
    h->client = w;
    ShowText(h);
  }

  void ShowText(HWND h) override {
    // Group titles show mnemonic characters stripped; button labels get MnemonicText.
    if (auto* g = qobject_cast<QGroupBox*>(h->outer.data())) {
      g->setTitle(StripMnemonics(h->text));
    } else if (auto* b = qobject_cast<QAbstractButton*>(h->outer.data())) {
      b->setText(MnemonicText(h->text));
    }
  }

  void StyleChanged(HWND h, DWORD) override {
    if (auto* p = qobject_cast<QPushButton*>(h->outer.data())) p->setDefault(ButtonType(h) == BS_DEFPUSHBUTTON);
  }

  UINT DialogCode(HWND h, WPARAM, LPARAM) const override {
    switch (ButtonType(h)) {
      case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      case BS_PUSHBUTTON:
      case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
      case BS_GROUPBOX: return DLGC_STATIC;
      default: return DLGC_BUTTON;
    }
  }

  LRESULT Proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    auto* b = qobject_cast<QAbstractButton*>(h->outer.data());
    switch (message) {
      case BM_GETCHECK: return GetCheck(h);
      case BM_SETCHECK: SetCheck(h, static_cast<int>(wParam)); return 0;
      case BM_GETSTATE: {
        // Reports the check state plus BST_PUSHED while held down and BST_FOCUS while tracked
        // focus is here.
        LRESULT s = GetCheck(h);
        if (b != nullptr && b->isDown()) s |= BST_PUSHED;
        if (TrackedFocus() == h) s |= BST_FOCUS;
        return s;
      }
      case BM_SETSTATE:
        if (b != nullptr) b->setDown(wParam != 0);
        return 0;
      case BM_SETSTYLE: {
        DWORD old = h->style;
        // Only the type bits change, and StyleChanged updates just a push button's default flag;
        // the widget made by Create stays the same kind.
        h->style = (h->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        StyleChanged(h, old);
        return 0;
      }
      case BM_CLICK:
        // click() emits clicked, so this runs Clicked and sends BN_CLICKED; a disabled button does
        // nothing.
        if (b != nullptr && b->isEnabled()) b->click();
        return 0;
      case BM_SETIMAGE: {
        LRESULT old = 0;
        // Returns the previous handle. An unknown or mismatched handle sets an empty icon but is
        // still remembered; a group box stores nothing and returns 0.
        if (b != nullptr) {
          QImage img;
          if (wParam == IMAGE_ICON && ImageOfIcon(reinterpret_cast<HICON>(lParam)) != nullptr) {
            img = *ImageOfIcon(reinterpret_cast<HICON>(lParam));
          } else if (wParam == IMAGE_BITMAP && ImageOfBitmap(reinterpret_cast<HBITMAP>(lParam)) != nullptr) {
            img = *ImageOfBitmap(reinterpret_cast<HBITMAP>(lParam));
          }
          b->setIcon(QIcon(QPixmap::fromImage(img)));
          b->setIconSize(img.size());
          old = m_image;
          m_image = lParam;
        }
        return old;
      }
      case BM_GETIMAGE: return m_image;
      case WM_SETFOCUS:
        if (h->style & BS_NOTIFY) NotifyParent(h, BN_SETFOCUS);
        return 0;
      case WM_KILLFOCUS:
        if (h->style & BS_NOTIFY) NotifyParent(h, BN_KILLFOCUS);
        return 0;
      case WM_LBUTTONDBLCLK:
        // Double clicks notify for BS_NOTIFY, both radio styles and owner-drawn buttons, then
        // continue with default processing.
        if ((h->style & BS_NOTIFY) || ButtonType(h) == BS_RADIOBUTTON || ButtonType(h) == BS_AUTORADIOBUTTON ||
            ButtonType(h) == BS_OWNERDRAW) {
          NotifyParent(h, BN_DOUBLECLICKED);
        }
        return WindowBehaviour::Proc(h, message, wParam, lParam);
      default: return WindowBehaviour::Proc(h, message, wParam, lParam);
    }
  }

  // Push buttons and group boxes always report unchecked.
  static LRESULT GetCheck(HWND h) {
    if (auto* c = qobject_cast<QCheckBox*>(h->outer.data())) {
      switch (c->checkState()) {
        case Qt::Checked: return BST_CHECKED;
        case Qt::PartiallyChecked: return BST_INDETERMINATE;
        default: return BST_UNCHECKED;
      }
    }
    if (auto* r = qobject_cast<QRadioButton*>(h->outer.data())) return r->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
  }

  // Indeterminate applies only to a tristate box; any other value except BST_CHECKED unchecks. So
  // SetCheck(h, BST_INDETERMINATE) on a 2-state box clears it.
  static void SetCheck(HWND h, int state) {
    if (auto* c = qobject_cast<QCheckBox*>(h->outer.data())) {
      QuietScope block(c);
      if (state == BST_INDETERMINATE && c->isTristate()) {
        c->setCheckState(Qt::PartiallyChecked);
      } else {
        c->setCheckState(state == BST_CHECKED ? Qt::Checked : Qt::Unchecked);
      }
    } else if (auto* r = qobject_cast<QRadioButton*>(h->outer.data())) {
      QuietScope block(r);
      r->setChecked(state == BST_CHECKED);
    }
  }

  static void Clicked(HWND h) {
    // The signal may arrive after the window was destroyed.
    if (!IsLive(h)) return;
    switch (ButtonType(h)) {
      case BS_AUTOCHECKBOX: SetCheck(h, GetCheck(h) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
      case BS_AUTO3STATE: {
        LRESULT c = GetCheck(h);
        // Cycles unchecked, checked, indeterminate, then back to unchecked.
        SetCheck(h, c == BST_UNCHECKED ? BST_CHECKED : (c == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED));
        break;
      }
      case BS_AUTORADIOBUTTON: {
        SetCheck(h, BST_CHECKED);
        if (IsLive(h->parent)) {
          // Walks the group from h until it returns to h or ends, unchecking other automatic radio
          // buttons only.
          for (HWND hOther = GetNextDlgGroupItem(h->parent, h, FALSE); hOther != nullptr && hOther != h;
               hOther = GetNextDlgGroupItem(h->parent, hOther, FALSE)) {
            if (hOther->kind == WindowKind::Button && ButtonType(hOther) == BS_AUTORADIOBUTTON) {
              SetCheck(hOther, BST_UNCHECKED);
            }
          }
          // Group members that cannot take the focus (disabled) are not
          // visited by the group walk; uncheck them too.
          const std::vector<HWND>& sib = h->parent->children;
          auto it = std::find(sib.begin(), sib.end(), h);
          if (it != sib.end()) {
            auto first = it;
            while (first != sib.begin() && !((*first)->style & WS_GROUP)) --first;
            for (auto p = first; p != sib.end(); ++p) {
              // The next WS_GROUP sibling starts another group and ends this one.
              if (p != first && ((*p)->style & WS_GROUP)) break;
              if (*p != h && (*p)->kind == WindowKind::Button && ButtonType(*p) == BS_AUTORADIOBUTTON) {
                SetCheck(*p, BST_UNCHECKED);
              }
            }
          }
        }
        break;
      }
      default: break;
    }
    // Sent for every style, after any state change, so the parent reads the new state.
    NotifyParent(h, BN_CLICKED);
  }

 private:
  // The handle as given in BM_SETIMAGE, per behaviour instance; it is not freed here.
  LRESULT m_image = 0;
};

}  // namespace

std::unique_ptr<WindowBehaviour> MakeButtonBehaviour() { return std::make_unique<ButtonBehaviour>(); }

void NotifyParent(HWND hCtl, int nCode) {
  if (!IsLive(hCtl) || !IsLive(hCtl->parent)) return;
  // Low word of wParam is the control id, high word the code: id 1001 with BN_CLICKED (0) gives
  // 0x000003E9.
  SendMessage(hCtl->parent, WM_COMMAND, MAKEWPARAM(hCtl->id, static_cast<WORD>(nCode)), reinterpret_cast<LPARAM>(hCtl));
}

LRESULT NotifyParentNM(HWND hCtl, NMHDR* pHdr, UINT code) {
  // Fills the header's sender fields and returns the parent's reply; gives 0 when either window is
  // dead or the header is null.
  if (!IsLive(hCtl) || !IsLive(hCtl->parent) || pHdr == nullptr) return 0;
  pHdr->hwndFrom = hCtl;
  pHdr->idFrom = hCtl->id;
  pHdr->code = code;
  return SendMessage(hCtl->parent, WM_NOTIFY, hCtl->id, reinterpret_cast<LPARAM>(pHdr));
}

}  // namespace zel

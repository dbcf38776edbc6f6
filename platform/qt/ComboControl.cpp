// ComboControl.cpp - the "ComboBox" class of the Qt backend: drop-down
// lists, drop-down combos and simple combos, with item data, sorting and
// owner-drawn items.
//
// In platform/qt. Notifications follow Windows: a change by the keyboard
// (or the wheel) on the closed control is chosen at once, CBN_SELENDOK then
// CBN_SELCHANGE; each move by the keyboard in the dropped list selects its
// item and sends CBN_SELCHANGE; a choice that closes the list (a click,
// Enter, F4, Alt+Down) sends CBN_SELENDOK, CBN_CLOSEUP, then CBN_SELCHANGE
// when the click picked another item; a list closed without a choice
// (Escape, the focus gone) goes back to the item it dropped with and sends
// CBN_SELENDCANCEL, CBN_CLOSEUP, then CBN_SELCHANGE when that undid moves;
// CB_SETCURSEL and the other messages send nothing. The focused closed
// drop-down list shows its text in the highlight colours, with a focus
// rectangle once the window shows focus cues. Owner-drawn items
// (CBS_OWNERDRAWFIXED / VARIABLE) are drawn by WM_DRAWITEM to the parent,
// the closed control's field with ODS_COMBOBOXEDIT (and ODS_SELECTED |
// ODS_FOCUS with the focus, ODS_NOFOCUSRECT while the cues are hidden); the
// item height comes from WM_MEASUREITEM, asked when the control is made and
// again when an object is attached.
// The window's height is the closed height; the height given to the window
// is that of the field and its dropped list together (as in a dialog
// template). The list opens under the field within that height, with as
// many whole items as fit and a scroll bar for the rest, never taller than
// its items: a list, not the toolkit's menu that a style may make of it.
#include "WindowImpl_p.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QtMath>

#include <functional>

namespace zel {
namespace {

const int kDataRole = Qt::UserRole + 1;

class ComboBehaviour;

// The application's style, but for the dropped list: a list under the
// field, which keeps the visible items it is given, rather than a menu
// over the field as tall as the screen allows (SH_ComboBox_Popup).
class ListPopupStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// One such style for every combo box, made over a fresh instance of the
// application's style (a proxy owns its base) and living as long as the
// application object.
QStyle* ComboStyle() {
  static QPointer<QStyle> s_style;
  if (s_style == nullptr) {
    s_style = new ListPopupStyle(QStyleFactory::create(QApplication::style()->name()));
    s_style->setParent(qApp);
  }
  return s_style;
}

// Draws owner-drawn items through the parent's WM_DRAWITEM.
void DrawOwnerItem(HWND h, QPainter* p, const QRect& rect, int index, UINT state, const QSize& deviceSize);

class ComboWidget : public QComboBox {
 public:
  ComboWidget(HWND h, QWidget* parent) : QComboBox(parent), m_h(h) {}
  bool dropped = false;
  bool closing = false;
  // The list closes by a key that chooses its item (F4, Alt+Up/Down), not
  // one that cancels.
  bool closeChooses = false;
  // The selection when the list dropped.
  int droppedSel = -1;
  // The behaviour's answers: a move by the keyboard in the dropped list to
  // the row; the list closed with no item activated.
  std::function<void(int)> movedInList;
  std::function<void()> closedUnchosen;
  // The owner-draw items' delegate, handed to the list when the list is
  // first made (ListView): making the list builds the whole popup, which
  // most combo boxes of a dialog never open.
  QAbstractItemDelegate* pendingDelegate = nullptr;

  // The height of the field and the dropped list together.
  int droppedHeight = 0;

  // The dropped list, made on first use.
  QAbstractItemView* ListView() {
    if (pendingDelegate != nullptr) {
      QAbstractItemDelegate* delegate = pendingDelegate;
      pendingDelegate = nullptr;
      setItemDelegate(delegate);
      view()->setItemDelegate(delegate);
    }
    HandFontToList();
    WatchList();
    return view();
  }

  // The closed control's height for its current font, computed as the
  // toolkit's size hint computes it (one line of text, at least 14 pixels,
  // in the style's frame). The hint itself is cached and stays from before
  // a font change that changeEvent keeps from the toolkit.
  int ClosedHeightForFont() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    QSize text(0, std::max(qCeil(QFontMetricsF(font()).height()), 14) + 2);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, this).height();
  }

  void showPopup() override {
    if (IsLive(m_h)) NotifyParent(m_h, CBN_DROPDOWN);
    if (!IsLive(m_h)) return;
    FitVisibleItems();
    keyInList = false;
    closeChooses = false;
    droppedSel = currentIndex();
    dropped = true;
    QComboBox::showPopup();
  }

  void hidePopup() override {
    bool was = dropped;
    dropped = false;
    QComboBox::hidePopup();
    if (!was || !IsLive(m_h)) return;
    // A choice from the list arrives right after (activated); whether one
    // came is settled once this event has been handled.
    closing = true;
    HWND h = m_h;
    QTimer::singleShot(0, this, [this, h] {
      if (!IsLive(h) || !closing) return;
      closing = false;
      if (closedUnchosen) closedUnchosen();
    });
  }

  // The row the dropped list has its cursor on (-1: none).
  int ListRow() const { return ListMade() ? view()->currentIndex().row() : -1; }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!watching) return QComboBox::eventFilter(watched, e);
    if (watched == view() && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
      // Seen before the toolkit's list handles the key (and closes the list
      // on F4, Alt+Down, Enter or Escape).
      auto* ke = static_cast<QKeyEvent*>(e);
      bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
      closeChooses =
          (ke->key() == Qt::Key_F4 && !alt) || (alt && (ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down));
      if (e->type() == QEvent::KeyPress) {
        // With nothing selected the list's cursor sits on the first item
        // (the toolkit puts it there when the list takes the focus); a move
        // from there starts at the first item, not after it.
        if (currentIndex() < 0 && MovesCursor(ke)) view()->selectionModel()->clearCurrentIndex();
        keyInList = true;
      }
    } else if (watched == view()->viewport() &&
               (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress)) {
      keyInList = false;  // the mouse only points at items
    }
    return QComboBox::eventFilter(watched, e);
  }

 protected:
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::StyleChange && !ListMade()) {
      // The toolkit makes the dropped list to hand it the new style; it
      // takes the style when it is made.
      QWidget::changeEvent(e);
      return;
    }
    if (e->type() == QEvent::FontChange) {
      if (!ListMade()) {
        // The toolkit hands a new font to the dropped list at once, making
        // the whole list (its popup frame and view) for it, which most combo
        // boxes of a dialog never open: the list takes the font when it is
        // made (HandFontToList). The edit field is placed for the new font
        // as the toolkit's own handling places it (its resize handling).
        listFontPending = true;
        if (lineEdit() != nullptr) {
          QResizeEvent resize(size(), size());
          QComboBox::resizeEvent(&resize);
        }
        QWidget::changeEvent(e);
        return;
      }
      listFontPending = false;
    }
    QComboBox::changeEvent(e);
  }

  void paintEvent(QPaintEvent* e) override {
    if (!IsLive(m_h) || isEditable()) {
      QComboBox::paintEvent(e);
      return;
    }
    if (!(m_h->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
      PaintList();
      return;
    }
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.state &= ~QStyle::State_HasFocus;  // the owner draws the focus
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    UINT state = ODS_COMBOBOXEDIT;
    if (ShowsSelectionFocused()) state |= ODS_SELECTED | ODS_FOCUS;
    if (FocusCuesHidden(m_h)) state |= ODS_NOFOCUSRECT;
    if (!isEnabled()) state |= ODS_DISABLED;
    if (currentIndex() >= 0) DrawOwnerItem(m_h, &p, field, currentIndex(), state, size());
  }

 private:
  // A key with which the dropped list moves its cursor: the arrows, the
  // page keys, Home, End and a typed character.
  static bool MovesCursor(const QKeyEvent* ke) {
    switch (ke->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End: return true;
      default: return !ke->text().isEmpty() && ke->text()[0].isPrint();
    }
  }

  // The closed control has the focus: its item shows selected.
  bool ShowsSelectionFocused() const { return TrackedFocus() == m_h && !dropped; }

  // A drop-down list's closed control as the style draws it, its field (and
  // text) on the highlight when it has the focus, and the focus rectangle
  // around that once the window shows focus cues.
  void PaintList() {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.state &= ~QStyle::State_HasFocus;
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (ShowsSelectionFocused()) {
      QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
      p.fillRect(field, opt.palette.color(QPalette::Highlight));
      opt.palette.setColor(QPalette::ButtonText, opt.palette.color(QPalette::HighlightedText));
      opt.palette.setColor(QPalette::Text, opt.palette.color(QPalette::HighlightedText));
      if (ShowsFocusCue(m_h)) PaintFocusRect(&p, field);
    }
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
  }

  // The dropped list's keys and mouse pass this object first, and its
  // cursor's moves are reported; once, when the list is made.
  void WatchList() {
    if (watching) return;
    watching = true;
    QAbstractItemView* list = view();
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
              if (dropped && keyInList && movedInList) movedInList(current.row());
            });
  }

  // As many items as fit whole under the field within the dropped height;
  // the list's frame and spacing take their share, as the toolkit adds them
  // to the items' height.
  void FitVisibleItems() {
    QAbstractItemView* list = ListView();
    QWidget* frame = list->parentWidget();
    int row = count() > 0 ? list->sizeHintForRow(0) : 0;
    if (row <= 0) row = QFontMetrics(font()).height() + 2;
    int spacing = 0;
    if (auto* lv = qobject_cast<QListView*>(list)) spacing = lv->spacing();
    QMargins outer = frame->contentsMargins();
    QMargins inner = list->contentsMargins();
    int room = droppedHeight - height() - outer.top() - outer.bottom() - inner.top() - inner.bottom() - 2 * spacing;
    setMaxVisibleItems(std::max(1, (room + spacing) / (row + spacing)));
  }

  // Whether the toolkit has made the dropped list: its popup frame is the
  // only child of the combo box that is a window of its own.
  bool ListMade() const {
    for (QObject* child : children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (w != nullptr && w->isWindow()) return true;
    }
    return false;
  }

  // Hands the combo box's font to its dropped list and lays its items out
  // again, as the toolkit does on a font change: the list's popup frame is a
  // window, which takes its parent's font when it is made but does not
  // follow it afterwards.
  void HandFontToList() {
    if (!listFontPending) return;
    listFontPending = false;
    QAbstractItemView* list = view();
    list->parentWidget()->setFont(font());
    list->doItemsLayout();
  }

  HWND m_h;
  // A font change has not reached the dropped list yet.
  bool listFontPending = false;
  bool watching = false;
  // The dropped list is handling a key (until the mouse is used in it).
  bool keyInList = false;
};

class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  OwnerDrawDelegate(HWND h, QObject* parent) : QStyledItemDelegate(parent), m_h(h) {}
  int itemHeight = 0;

  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    UINT state = 0;
    if (opt.state & (QStyle::State_Selected | QStyle::State_MouseOver)) state |= ODS_SELECTED;
    if (opt.state & QStyle::State_HasFocus) state |= ODS_FOCUS;
    if (!(opt.state & QStyle::State_Enabled)) state |= ODS_DISABLED;
    QSize dev = opt.widget != nullptr ? opt.widget->size() : opt.rect.size();
    DrawOwnerItem(m_h, p, opt.rect, index.row(), state, dev);
  }

  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(opt, index);
    if (itemHeight > 0) s.setHeight(itemHeight);
    return s;
  }

 private:
  HWND m_h;
};

void DrawOwnerItem(HWND h, QPainter* p, const QRect& rect, int index, UINT state, const QSize& deviceSize) {
  if (!IsLive(h) || !IsLive(h->parent)) return;
  auto* cb = qobject_cast<QComboBox*>(h->outer.data());
  if (cb == nullptr || index < 0 || index >= cb->count()) return;
  p->save();
  HDC hdc = CreatePainterDC(p, h, deviceSize, true);
  DRAWITEMSTRUCT dis = {};
  dis.CtlType = ODT_COMBOBOX;
  dis.CtlID = h->id;
  dis.itemID = static_cast<UINT>(index);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = state;
  dis.hwndItem = h;
  dis.hDC = hdc;
  SetRect(&dis.rcItem, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
  dis.itemData = static_cast<ULONG_PTR>(cb->itemData(index, kDataRole).toULongLong());
  SendMessage(h->parent, WM_DRAWITEM, h->id, reinterpret_cast<LPARAM>(&dis));
  ReleaseDCObject(hdc);
  p->restore();
}

class ComboBehaviour : public WindowBehaviour {
 public:
  void Create(HWND h, QWidget* parent, const CREATESTRUCT& cs) override {
    m_h = h;
    auto* cb = new ComboWidget(h, parent);
    // The list style from the start: the toolkit sets the dropped list up
    // for the style it is made under, on the user's first click as well.
    cb->setStyle(ComboStyle());
    m_cb = cb;
    DWORD type = h->style & 0x3;
    cb->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->setFocusPolicy((h->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    cb->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    if (cb->isEditable() && cb->lineEdit() != nullptr) {
      cb->lineEdit()->setAcceptDrops(false);
      QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb, [h](const QString&) {
        if (IsLive(h)) NotifyParent(h, CBN_EDITCHANGE);
      });
    }
    QObject::connect(cb, QOverload<int>::of(&QComboBox::activated), cb, [this](int index) { Activated(index); });
    cb->movedInList = [this](int row) { MovedInList(row); };
    cb->closedUnchosen = [this] { ClosedUnchosen(); };
    m_lastSel = -1;
    cb->droppedHeight = cs.cy;
    if (h->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
      m_delegate = new OwnerDrawDelegate(h, cb);
      cb->pendingDelegate = m_delegate;
    }
    h->outer = cb;
    h->client = cb;
    if (h->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
      QTimer::singleShot(0, cb, [this] { Measure(); });
    }
  }

  QSize AdjustSize(HWND, QSize size) const override {
    // The height given is the field's and the dropped list's; the control
    // keeps its closed height.
    static_cast<ComboWidget*>(m_cb)->droppedHeight = size.height();
    return QSize(size.width(), ClosedHeight());
  }

  UINT DialogCode(HWND, WPARAM, LPARAM) const override {
    UINT code = DLGC_WANTCHARS | DLGC_WANTARROWS;
    if (m_cb != nullptr && static_cast<ComboWidget*>(m_cb)->dropped) code |= DLGC_WANTMESSAGE;
    return code;
  }

  void ShowFont(HWND h) override {
    if (h->outer != nullptr) h->outer->setFont(WindowFont(h));
    if (h->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) Measure();
  }

  // Called when an object was attached: its MeasureItem may answer now.
  void Remeasure() { Measure(); }

  LRESULT Proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    ComboWidget* cb = static_cast<ComboWidget*>(m_cb);
    switch (message) {
      case CB_ADDSTRING: return Insert(-1, reinterpret_cast<LPCSTR>(lParam), true);
      case CB_INSERTSTRING:
        return Insert(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCSTR>(lParam), false);
      case CB_DELETESTRING: {
        int i = static_cast<int>(wParam);
        if (i < 0 || i >= cb->count()) return CB_ERR;
        QuietScope block(cb);
        cb->removeItem(i);
        m_lastSel = cb->currentIndex();
        return cb->count();
      }
      case CB_RESETCONTENT: {
        QuietScope block(cb);
        cb->clear();
        if (cb->isEditable()) cb->setEditText(QString());
        m_lastSel = -1;
        return CB_OKAY;
      }
      case CB_GETCOUNT: return cb->count();
      case CB_GETCURSEL: return cb->currentIndex();
      case CB_SETCURSEL: {
        int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        // Out of range (-1 included) clears the selection and answers CB_ERR.
        bool inRange = i >= 0 && i < cb->count();
        SelectQuietly(inRange ? i : -1);
        return inRange ? i : CB_ERR;
      }
      case CB_GETLBTEXT: {
        int i = static_cast<int>(wParam);
        if (i < 0 || i >= cb->count() || lParam == 0) return CB_ERR;
        std::string t = FromQt(cb->itemText(i));
        std::memcpy(reinterpret_cast<char*>(lParam), t.c_str(), t.size() + 1);
        return static_cast<LRESULT>(t.size());
      }
      case CB_GETLBTEXTLEN: {
        int i = static_cast<int>(wParam);
        if (i < 0 || i >= cb->count()) return CB_ERR;
        return static_cast<LRESULT>(FromQt(cb->itemText(i)).size());
      }
      case CB_FINDSTRING:
        return Find(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCSTR>(lParam), false);
      case CB_FINDSTRINGEXACT:
        return Find(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCSTR>(lParam), true);
      case CB_SELECTSTRING: {
        int i = Find(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCSTR>(lParam), false);
        if (i != CB_ERR) SelectQuietly(i);
        return i;
      }
      case CB_GETITEMDATA: {
        int i = static_cast<int>(wParam);
        if (i < 0 || i >= cb->count()) return CB_ERR;
        return static_cast<LRESULT>(cb->itemData(i, kDataRole).toULongLong());
      }
      case CB_SETITEMDATA: {
        int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (i < 0 || i >= cb->count()) return CB_ERR;
        cb->setItemData(i, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)), kDataRole);
        return CB_OKAY;
      }
      case CB_SHOWDROPDOWN:
        if (wParam && !cb->dropped) {
          cb->showPopup();
        } else if (!wParam && cb->dropped) {
          cb->hidePopup();
        }
        return TRUE;
      case CB_GETDROPPEDSTATE: return cb->dropped ? TRUE : FALSE;
      case CB_GETDROPPEDCONTROLRECT: {
        LPRECT r = reinterpret_cast<LPRECT>(lParam);
        if (r == nullptr) return CB_ERR;
        GetWindowRect(h, r);
        r->bottom = r->top + std::max(cb->droppedHeight, static_cast<int>(r->bottom - r->top));
        return TRUE;
      }
      case CB_SETITEMHEIGHT: {
        int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        int height = static_cast<int>(lParam);
        if (height <= 0 || height > 255) return CB_ERR;
        if (i == -1) {
          m_editHeight = height;
          if (h->outer != nullptr) h->outer->setFixedHeight(ClosedHeight());
        } else {
          m_itemHeight = height;
          if (m_delegate != nullptr) m_delegate->itemHeight = height;
        }
        return CB_OKAY;
      }
      case CB_GETITEMHEIGHT: {
        int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (i == -1) return m_editHeight > 0 ? m_editHeight : QFontMetrics(cb->font()).height() + 2;
        return m_itemHeight > 0 ? m_itemHeight : QFontMetrics(cb->font()).height() + 2;
      }
      case CB_GETTOPINDEX: return 0;
      case CB_SETTOPINDEX: return CB_OKAY;
      case CB_SETDROPPEDWIDTH:
        cb->ListView()->setMinimumWidth(static_cast<int>(wParam));
        return static_cast<LRESULT>(wParam);
      case CB_GETDROPPEDWIDTH: return std::max(cb->ListView()->minimumWidth(), cb->width());
      case CB_LIMITTEXT:
        if (cb->lineEdit() != nullptr) cb->lineEdit()->setMaxLength(wParam == 0 ? 32767 : static_cast<int>(wParam));
        return TRUE;
      case CB_GETEDITSEL: {
        int s = 0;
        int e = 0;
        if (QLineEdit* le = cb->lineEdit()) {
          s = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
          e = le->hasSelectedText() ? s + static_cast<int>(le->selectedText().size()) : s;
        }
        if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s);
        if (lParam != 0 && lParam != -1) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(e);
        return MAKELONG(s, e);
      }
      case CB_SETEDITSEL:
        if (QLineEdit* le = cb->lineEdit()) {
          int s = static_cast<short>(LOWORD(lParam));
          int e = static_cast<short>(HIWORD(lParam));
          if (s < 0) {
            le->deselect();
          } else {
            if (e < 0) e = static_cast<int>(le->text().size());
            le->setSelection(s, e - s);
          }
          return TRUE;
        }
        return CB_ERR;
      case CB_SETEXTENDEDUI: m_extendedUi = wParam != 0; return CB_OKAY;
      case CB_GETEXTENDEDUI: return m_extendedUi;
      case WM_SETTEXT: {
        LPCSTR text = reinterpret_cast<LPCSTR>(lParam);
        h->text = text != nullptr ? text : "";
        if (cb->isEditable()) {
          QuietScope block(cb);
          cb->setEditText(ToQt(h->text));
          return TRUE;
        }
        int i = Find(-1, text, true);
        if (i == CB_ERR) return CB_ERR;
        SelectQuietly(i);
        return TRUE;
      }
      case WM_GETTEXT: {
        LPSTR buf = reinterpret_cast<LPSTR>(lParam);
        int n = static_cast<int>(wParam);
        if (buf == nullptr || n <= 0) return 0;
        lstrcpyn(buf, FromQt(cb->currentText()).c_str(), n);
        return lstrlen(buf);
      }
      case WM_GETTEXTLENGTH: return static_cast<LRESULT>(FromQt(cb->currentText()).size());
      case WM_SETFOCUS:
        cb->update();  // the focus shows on the selected item
        NotifyParent(h, CBN_SETFOCUS);
        return 0;
      case WM_KILLFOCUS:
        cb->update();
        if (cb->dropped) cb->hidePopup();
        NotifyParent(h, CBN_KILLFOCUS);
        return 0;
      case WM_MOUSEWHEEL:
        // The wheel changes the choice only of the control that has the focus.
        if (cb->hasFocus() || cb->dropped) return WindowBehaviour::Proc(h, message, wParam, lParam);
        return 0;
      default: return WindowBehaviour::Proc(h, message, wParam, lParam);
    }
  }

 private:
  // Selects item i (-1: none, also emptying an edit field) without the
  // toolkit's signals: a program's selection sends no notification.
  void SelectQuietly(int i) {
    QuietScope block(m_cb);
    m_cb->setCurrentIndex(i);
    if (i < 0 && m_cb->isEditable()) m_cb->setEditText(QString());
    m_lastSel = i;
  }
  int ClosedHeight() const {
    if (m_cb == nullptr) return 22;
    int hint = static_cast<ComboWidget*>(m_cb)->ClosedHeightForFont();
    if (m_h->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
      int field = m_editHeight > 0 ? m_editHeight : m_itemHeight;
      if (field > 0) return std::max(field + 8, 20);
    }
    return hint;
  }

  void Measure() {
    if (!IsLive(m_h) || !IsLive(m_h->parent)) return;
    for (int itemId : {-1, 0}) {
      MEASUREITEMSTRUCT mis = {};
      mis.CtlType = ODT_COMBOBOX;
      mis.CtlID = m_h->id;
      mis.itemID = static_cast<UINT>(itemId);
      mis.itemWidth = static_cast<UINT>(m_cb->width());
      mis.itemHeight = static_cast<UINT>(QFontMetrics(WindowFont(m_h)).height() + 2);
      SendMessage(m_h->parent, WM_MEASUREITEM, m_h->id, reinterpret_cast<LPARAM>(&mis));
      if (!IsLive(m_h)) return;
      if (itemId == -1) {
        m_editHeight = static_cast<int>(mis.itemHeight);
      } else {
        m_itemHeight = static_cast<int>(mis.itemHeight);
      }
    }
    if (m_delegate != nullptr) m_delegate->itemHeight = m_itemHeight;
    if (m_h->outer != nullptr) {
      QRect g = m_h->outer->geometry();
      m_h->outer->setGeometry(g.x(), g.y(), g.width(), ClosedHeight());
    }
  }

  int Insert(int index, LPCSTR text, bool add) {
    ComboWidget* cb = static_cast<ComboWidget*>(m_cb);
    QString t = ToQt(text);
    if (add) {
      index = cb->count();
      if (m_h->style & CBS_SORT) {
        std::string s = text != nullptr ? text : "";
        index = 0;
        while (index < cb->count() && Cp1252CompareNoCase(FromQt(cb->itemText(index)).c_str(), s.c_str()) <= 0) ++index;
      }
    } else if (index < 0 || index > cb->count()) {
      if (index != -1) return CB_ERR;
      index = cb->count();
    }
    QuietScope block(cb);
    int sel = cb->currentIndex();
    cb->insertItem(index, t);
    cb->setItemData(index, QVariant::fromValue<qulonglong>(0), kDataRole);
    // Inserting never selects: the selection stays on its item (or none).
    cb->setCurrentIndex(sel >= index && sel >= 0 ? sel + 1 : sel);
    if (sel < 0 && cb->isEditable()) cb->setEditText(ToQt(m_h->text));
    m_lastSel = cb->currentIndex();
    return index;
  }

  int Find(int startAfter, LPCSTR text, bool exact) const {
    if (m_cb == nullptr || text == nullptr) return CB_ERR;
    int n = m_cb->count();
    if (n == 0) return CB_ERR;
    int first = (startAfter < 0 || startAfter >= n) ? 0 : startAfter + 1;
    size_t len = std::strlen(text);
    for (int k = 0; k < n; ++k) {
      int i = (first + k) % n;
      std::string item = FromQt(m_cb->itemText(i));
      if (exact ? Cp1252CompareNoCase(item.c_str(), text) == 0
                : Cp1252CompareNoCase(item.c_str(), text, static_cast<int>(len)) == 0) {
        return i;
      }
    }
    return CB_ERR;
  }

  // The toolkit's choice of an item: from the closing list, or by a key or
  // the wheel on the closed control (the selection is the item already).
  void Activated(int index) {
    ComboWidget* cb = static_cast<ComboWidget*>(m_cb);
    HWND h = m_h;
    bool changed = index != m_lastSel;
    m_lastSel = index;
    if (cb->closing) {
      cb->closing = false;
      ChosenFromList(changed);
      return;
    }
    if (!changed) return;
    NotifyParent(h, CBN_SELENDOK);
    if (IsLive(h)) NotifyParent(h, CBN_SELCHANGE);
  }

  void ChosenFromList(bool changed) {
    HWND h = m_h;
    NotifyParent(h, CBN_SELENDOK);
    if (IsLive(h)) NotifyParent(h, CBN_CLOSEUP);
    if (IsLive(h) && changed) NotifyParent(h, CBN_SELCHANGE);
  }

  // A move of the dropped list's cursor by the keyboard selects its item.
  void MovedInList(int row) {
    if (row < 0 || row == m_lastSel) return;
    SelectQuietly(row);
    NotifyParent(m_h, CBN_SELCHANGE);
  }

  // The list closed and no item was activated: a key that chooses takes
  // the item under the list's cursor; otherwise the selection goes back to
  // the one the list dropped with.
  void ClosedUnchosen() {
    auto* cb = static_cast<ComboWidget*>(m_cb);
    if (cb->closeChooses) {
      cb->closeChooses = false;
      int row = cb->ListRow();
      bool changed = row >= 0 && row != m_lastSel;
      if (changed) SelectQuietly(row);
      ChosenFromList(changed);
      return;
    }
    HWND h = m_h;
    bool undone = cb->droppedSel != m_lastSel;
    if (undone) SelectQuietly(cb->droppedSel);
    NotifyParent(h, CBN_SELENDCANCEL);
    if (IsLive(h)) NotifyParent(h, CBN_CLOSEUP);
    if (IsLive(h) && undone) NotifyParent(h, CBN_SELCHANGE);
  }

  HWND m_h = nullptr;
  QComboBox* m_cb = nullptr;
  OwnerDrawDelegate* m_delegate = nullptr;
  int m_lastSel = -1;
  int m_editHeight = 0;
  int m_itemHeight = 0;
  bool m_extendedUi = false;
};

}  // namespace

std::unique_ptr<WindowBehaviour> MakeComboBehaviour() { return std::make_unique<ComboBehaviour>(); }

void ObjectAttached(HWND hWnd) {
  if (!IsLive(hWnd) || hWnd->kind != WindowKind::ComboBox) return;
  if (hWnd->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
    static_cast<ComboBehaviour*>(hWnd->behaviour.get())->Remeasure();
  }
}

}  // namespace zel

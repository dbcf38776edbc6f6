// ListViewControl.cpp - the "SysListView32" class of the Qt backend: the
// report view (columns with format and width, items with sub-item texts,
// item data, selection and focus states, selection mark), with the list
// view's notifications.
//
// In platform/qt. Our item table is the truth; the toolkit's tree
// widget shows it. LVN_ITEMCHANGED goes to the parent for every item whose
// state changes, whether the user clicked or the program called
// LVM_SETITEMSTATE (items that lose a state are reported before those that
// gain one); the toolkit's own selection signals are silenced while the
// program changes the view. NM_CLICK follows the button release, after the
// selection change of the press, as on Windows. A key or a click that moves
// the focused and selected item reports each item once, after the move.
// Selected rows show in the highlight colour while the list has the focus;
// without it in the button-face colour (LVS_SHOWSELALWAYS) or not at all.
// The focused item carries a dotted rectangle while the window shows its
// focus cues (WindowFocus.cpp); the style draws no focus of its own.
#include "WindowImpl_p.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace zel {
namespace {

// One row of our table. texts[0] is the item text and later entries are sub-item texts. texts can
// be shorter than the column count, and ShowItem shows missing entries as empty. state holds LVIS
// bits, and image is an index into the image list, with -1 meaning none.
struct ListItem {
  std::vector<std::string> texts;
  LPARAM lParam = 0;
  UINT state = 0;
  int image = -1;
};

// fmt's justify bits are read by AlignOf, and column 0 ignores them. cx follows the header through
// sectionResized, so Rebuild restores the width the user dragged. subItem is only stored and
// handed back by GetColumn.
struct ListColumn {
  int fmt = LVCFMT_LEFT;
  int cx = 100;
  std::string text;
  int subItem = 0;
};

// Whether the list's selection shows, and in which colours.
void SelectionColours(HWND h, QStyleOptionViewItem* opt) {
  // Strip the toolkit's own focus flags so the style draws no focus frame; ListTree::paintEvent
  // draws the dotted rectangle instead, and only while the window shows focus cues.
  opt->state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
  if (!(opt->state & QStyle::State_Selected)) return;
  const bool focused = TrackedFocus() == h;
  // When the list lacks the focus and has no LVS_SHOWSELALWAYS, the Selected flag is dropped, so
  // the row paints like an unselected one.
  if (!focused && !(h->style & LVS_SHOWSELALWAYS)) {
    opt->state &= ~QStyle::State_Selected;
    return;
  }
  // The focused list uses the highlight colours. An unfocused list with LVS_SHOWSELALWAYS uses the
  // button-face colours.
  const QColor back = ToQColor(GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  const QColor text = ToQColor(GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
  // Both colour groups get the same colours, so the choice made here holds whether or not the
  // top-level window is active.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    opt->palette.setColor(g, QPalette::Highlight, back);
    opt->palette.setColor(g, QPalette::HighlightedText, text);
  }
}

// Paints each cell with the list's selection colours. With grid on, it also draws the cell's
// bottom and right edges in the 3D-light colour, so neighbouring cells close into a grid. grid
// follows LVS_EX_GRIDLINES.
class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(HWND h, QObject* parent) : QStyledItemDelegate(parent), m_h(h) {}
  bool grid = false;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    // SelectionColours reads m_h's style and the tracked focus, so it runs only while IsLive holds
    // for m_h.
    if (IsLive(m_h)) SelectionColours(m_h, &opt);
    QStyledItemDelegate::paint(p, opt, index);
    if (!grid) return;
    p->save();
    p->setPen(ToQColor(GetSysColor(COLOR_3DLIGHT)));
    p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
    p->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
    p->restore();
  }

 private:
  HWND m_h;
};

// The toolkit's view with our focus rectangle: around the focused item's
// row; when no item has the focus, around the first selected row, else the
// first row, else the first row's place in an empty list. A key or a mouse
// press reports its change of selection and focus once, when the toolkit
// has made all of it.
class ListTree : public QTreeWidget {
 public:
  // m_h is kept only to read the window's liveness and focus-cue state when painting.
  ListTree(HWND h, QWidget* parent) : QTreeWidget(parent), m_h(h) {}
  // Called once at the end of each outermost Batch; ListViewBehaviour points it at FromView.
  std::function<void()> changed;
  // True inside a Batch. FromView returns early while it is set, so the selection and current-item
  // signals fired midway through a key or press fold into a single report.
  bool batching = false;

  // The toolkit repaints only the first cell of an item whose focus changes;
  // the focus rectangle runs across the whole row.
  void RepaintRow(const QModelIndex& index) {
    if (!index.isValid()) return;
    const QRect r = visualRect(index);
    // The band spans the viewport's full width at the row's height, covering the dotted rectangle
    // however far the columns reach.
    viewport()->update(QRect(0, r.top(), viewport()->width(), r.height()));
  }

 protected:
  // The focus rectangle is drawn after the toolkit's own paint, so it lies on top of the cell
  // backgrounds.
  void paintEvent(QPaintEvent* e) override {
    QTreeWidget::paintEvent(e);
    if (!IsLive(m_h) || !ShowsFocusCue(m_h)) return;
    QPainter p(viewport());
    PaintFocusRect(&p, FocusRow());
  }
  void keyPressEvent(QKeyEvent* e) override {
    Batch([&] {
      // Without a focused item the keys go from the first selected item;
      // with none selected either, every move of the toolkit's lands on the
      // first item, and End and the page keys go from there.
      const int key = e->key();
      // The current index is set with NoUpdate, so only the starting point of the key moves and
      // the selection stays as it was until the toolkit handles the key.
      if (!currentIndex().isValid()) {
        QTreeWidgetItem* start = FirstSelected();
        if (start == nullptr && (key == Qt::Key_End || key == Qt::Key_PageDown || key == Qt::Key_PageUp))
          start = topLevelItem(0);
        if (start != nullptr) selectionModel()->setCurrentIndex(indexFromItem(start), QItemSelectionModel::NoUpdate);
      }
      // Unmodified page keys are handled here rather than by the toolkit. With Shift or Ctrl held,
      // the toolkit's own extended-selection handling runs.
      if ((key == Qt::Key_PageDown || key == Qt::Key_PageUp) && e->modifiers() == Qt::NoModifier &&
          currentIndex().isValid()) {
        const QModelIndex target = indexFromItem(topLevelItem(PageTarget(key == Qt::Key_PageDown)));
        // ClearAndSelect with Rows leaves the target row alone selected and makes it the focused
        // item. The Batch then reports the whole change once.
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(target);
        return;
      }
      // Every other key, and page keys with modifiers, take the toolkit's path, still inside the
      // Batch.
      QTreeWidget::keyPressEvent(e);
    });
  }
  void mousePressEvent(QMouseEvent* e) override {
    // The press's selection and current-item changes reach FromView once, after the press.
    // NM_CLICK comes later, from WM_LBUTTONUP in ListViewBehaviour::Proc.
    Batch([&] { QTreeWidget::mousePressEvent(e); });
  }
  // The toolkit makes the first item current when the focus comes; the list
  // keeps no focused item until a key or a click picks one, so that Down
  // then picks the first item, not the second.
  void focusInEvent(QFocusEvent* e) override {
    Batch([&] {
      // Clearing the current index inside the Batch means the parent hears one report, made after
      // the toolkit's focus handling, that shows no focused item.
      const bool hadCurrent = currentIndex().isValid();
      QTreeWidget::focusInEvent(e);
      if (!hadCurrent && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    });
  }

 private:
  template <class F>
  void Batch(F f) {
    // The previous value is saved and restored so nested batches report only when the outermost
    // one ends.
    const bool was = batching;
    batching = true;
    f();
    batching = was;
    if (!was && changed) changed();
  }

  // Page Down goes to the last row shown whole, and from there a page
  // further; Page Up to the first row shown, and from there a page back.
  int PageTarget(bool down) const {
    // Example: a 200-pixel viewport with 20-pixel rows gives 10 rows. With row 5 at the top and
    // current row 7, Page Down picks min(last, 14) = 14. From 14, it picks 14 + 9 = 23. Page Up
    // from 7 picks 5, and from 5 picks max(0, 5 - 9) = 0.
    const int last = topLevelItemCount() - 1;
    const int current = indexOfTopLevelItem(currentItem());
    // Rows are uniform (set in Create), so the first row's height stands for every row. A zero
    // height counts as one row per page.
    const int rowHeight = visualItemRect(topLevelItem(0)).height();
    const int rows = std::max(1, rowHeight > 0 ? viewport()->height() / rowHeight : 1);
    // The item at the viewport's top-left corner is the first row shown. Over empty space, the top
    // counts as row 0.
    QTreeWidgetItem* topItem = itemAt(0, 0);
    const int top = topItem != nullptr ? indexOfTopLevelItem(topItem) : 0;
    if (down) {
      const int bottom = std::min(last, top + rows - 1);
      return current < bottom ? bottom : std::min(last, current + rows - 1);
    }
    return current > top ? top : std::max(0, current - (rows - 1));
  }

  // Linear scan in row order; returns null when nothing is selected.
  QTreeWidgetItem* FirstSelected() const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
      if (topLevelItem(i)->isSelected()) return topLevelItem(i);
    }
    return nullptr;
  }

  // Where the keys go from: the focused item, else the first selected one,
  // else the first.
  QRect FocusRow() const {
    // The rectangle runs the header's full length and starts at -horizontalOffset, so it scrolls
    // sideways with the columns.
    QTreeWidgetItem* item = currentItem();
    if (item == nullptr) item = FirstSelected();
    if (item == nullptr) item = topLevelItem(0);
    // An empty list still gets a rectangle one font height plus 4 pixels tall, the same height
    // RowHeight assumes for an empty list.
    if (item == nullptr) return QRect(0, 0, viewport()->width(), QFontMetrics(font()).height() + 4);
    QRect r = visualItemRect(item);
    return QRect(-horizontalOffset(), r.top(), header()->length(), r.height());
  }

  HWND m_h;
};

// Keeps the item and column tables that every message reads and writes. Changes are pushed to the
// tree widget through ShowItem, ToView and Rebuild under m_quiet. The view's own changes come back
// only through FromView, and parents hear of state changes only through Report.
class ListViewBehaviour : public WindowBehaviour {
 public:
  // Sets the tree widget up as a flat, row-selecting list. LVS_SINGLESEL, LVS_NOCOLUMNHEADER,
  // LVS_NOSORTHEADER, WS_TABSTOP and the border styles map to the matching toolkit settings when
  // the window is created.
  void Create(HWND h, QWidget* parent, const CREATESTRUCT&) override {
    m_h = h;
    auto* tw = new ListTree(h, parent);
    tw->changed = [this] { FromView(); };
    m_tw = tw;
    tw->setRootIsDecorated(false);
    tw->setItemsExpandable(false);
    tw->setIndentation(0);
    tw->setUniformRowHeights(true);
    tw->setSelectionBehavior(QAbstractItemView::SelectRows);
    tw->setSelectionMode((h->style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                    : QAbstractItemView::ExtendedSelection);
    tw->setHeaderHidden((h->style & LVS_NOCOLUMNHEADER) != 0);
    tw->header()->setStretchLastSection(false);
    tw->header()->setSectionsMovable(false);
    tw->header()->setSectionsClickable(!(h->style & LVS_NOSORTHEADER));
    tw->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The list starts with no columns; columns come only from LVM_INSERTCOLUMN.
    tw->setColumnCount(0);
    tw->setFocusPolicy((h->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    tw->setFrameShape((h->style & WS_BORDER) || (h->exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                : QFrame::NoFrame);
    tw->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_delegate = new GridDelegate(h, tw);
    tw->setItemDelegate(m_delegate);
    // Both selection-model signals feed FromView. It ignores them while m_quiet is set (program
    // changes) or while the tree is batching (user input not yet finished).
    QObject::connect(tw->selectionModel(), &QItemSelectionModel::selectionChanged, tw,
                     [this](const QItemSelection&, const QItemSelection&) { FromView(); });
    QObject::connect(tw->selectionModel(), &QItemSelectionModel::currentChanged, tw,
                     [this, tw](const QModelIndex& now, const QModelIndex& was) {
                       // The old and new rows are repainted in full so the dotted rectangle leaves
                       // one row and spans the other.
                       tw->RepaintRow(was);
                       tw->RepaintRow(now);
                       FromView();
                     });
    QObject::connect(tw->header(), &QHeaderView::sectionClicked, tw, [this](int col) {
      // LVN_COLUMNCLICK carries iItem -1 and the clicked column in iSubItem.
      NMLISTVIEW nm = {};
      nm.iItem = -1;
      nm.iSubItem = col;
      NotifyParentNM(m_h, &nm.hdr, LVN_COLUMNCLICK);
    });
    QObject::connect(tw->header(), &QHeaderView::sectionResized, tw, [this](int col, int, int size) {
      if (col >= 0 && col < static_cast<int>(m_columns.size())) m_columns[static_cast<size_t>(col)].cx = size;
    });
    // The tree widget serves as both the outer widget and the client area.
    h->outer = tw;
    h->client = tw;
  }

  // The dialog manager leaves arrow keys and character keys to the list instead of using them for
  // navigation.
  UINT DialogCode(HWND, WPARAM, LPARAM) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

  LRESULT Proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) override {
    // n is the count at entry. Cases that notify the parent re-check the table's size afterwards,
    // since the parent may change the list while handling the notification.
    int n = static_cast<int>(m_items.size());
    switch (message) {
      case LVM_GETITEMCOUNT: return n;
      case LVM_INSERTCOLUMN: return InsertColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMN*>(lParam));
      // Removes the column, and in each item the text at that index if the item has one, then
      // rebuilds the whole view.
      case LVM_DELETECOLUMN: {
        int c = static_cast<int>(wParam);
        if (c < 0 || c >= static_cast<int>(m_columns.size())) return FALSE;
        m_columns.erase(m_columns.begin() + c);
        for (ListItem& it : m_items) {
          if (c < static_cast<int>(it.texts.size())) it.texts.erase(it.texts.begin() + c);
        }
        Rebuild();
        return TRUE;
      }
      case LVM_GETCOLUMN: return GetColumn(static_cast<int>(wParam), reinterpret_cast<LVCOLUMN*>(lParam));
      case LVM_SETCOLUMN: return SetColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMN*>(lParam));
      case LVM_GETCOLUMNWIDTH: {
        int c = static_cast<int>(wParam);
        // The width is read from the toolkit, so it includes any resizing done by the user or by
        // autosize.
        return (c >= 0 && c < static_cast<int>(m_columns.size())) ? m_tw->columnWidth(c) : 0;
      }
      case LVM_SETCOLUMNWIDTH:
        // LOWORD is cast through short so the negative LVSCW_AUTOSIZE codes keep their sign.
        return SetColumnWidth(static_cast<int>(wParam), static_cast<int>(static_cast<short>(LOWORD(lParam))));
      case LVM_INSERTITEM: return InsertItem(reinterpret_cast<const LVITEM*>(lParam));
      case LVM_DELETEITEM: {
        int i = static_cast<int>(wParam);
        if (i < 0 || i >= n) return FALSE;
        // LVN_DELETEITEM goes out before removal, so the parent can still read the item's lParam.
        NMLISTVIEW nm = {};
        nm.iItem = i;
        nm.lParam = m_items[static_cast<size_t>(i)].lParam;
        NotifyParentNM(h, &nm.hdr, LVN_DELETEITEM);
        // The parent may have destroyed the window or removed items while handling the
        // notification. In either case the deletion stops here.
        if (!IsLive(h) || i >= static_cast<int>(m_items.size())) return FALSE;
        m_items.erase(m_items.begin() + i);
        if (m_mark == i) m_mark = -1;
        // The selection mark follows its item. Example: with the mark at 5, deleting item 2 moves
        // the mark to 4. Deleting the marked item clears it to -1.
        if (m_mark > i) --m_mark;
        // Quiet, so the toolkit's selection signals during removal produce no LVN_ITEMCHANGED.
        QuietScope q(m_quiet);
        delete m_tw->takeTopLevelItem(i);
        return TRUE;
      }
      case LVM_DELETEALLITEMS: {
        NMLISTVIEW nm = {};
        nm.iItem = -1;
        // A nonzero reply to LVN_DELETEALLITEMS skips the per-item LVN_DELETEITEM notifications.
        LRESULT noMore = NotifyParentNM(h, &nm.hdr, LVN_DELETEALLITEMS);
        if (!IsLive(h)) return FALSE;
        if (!noMore) {
          // Items are reported from last to first, and reporting stops as soon as the window dies.
          for (int i = static_cast<int>(m_items.size()) - 1; i >= 0 && IsLive(h); --i) {
            NMLISTVIEW d = {};
            d.iItem = i;
            d.lParam = m_items[static_cast<size_t>(i)].lParam;
            NotifyParentNM(h, &d.hdr, LVN_DELETEITEM);
          }
          if (!IsLive(h)) return FALSE;
        }
        m_items.clear();
        m_mark = -1;
        QuietScope q(m_quiet);
        m_tw->clear();
        return TRUE;
      }
      case LVM_GETITEM: return GetItem(reinterpret_cast<LVITEM*>(lParam));
      case LVM_SETITEM: return SetItem(reinterpret_cast<const LVITEM*>(lParam));
      case LVM_GETITEMTEXT: {
        auto* it = reinterpret_cast<LVITEM*>(lParam);
        int i = static_cast<int>(wParam);
        if (it == nullptr || it->pszText == nullptr || it->cchTextMax <= 0) return 0;
        // The buffer is emptied first, so every failure below leaves an empty string. On success
        // the text is truncated to cchTextMax - 1 characters and its copied length is returned.
        it->pszText[0] = '\0';
        if (i < 0 || i >= n) return 0;
        const ListItem& item = m_items[static_cast<size_t>(i)];
        if (it->iSubItem < 0 || it->iSubItem >= static_cast<int>(item.texts.size())) return 0;
        lstrcpyn(it->pszText, item.texts[static_cast<size_t>(it->iSubItem)].c_str(), it->cchTextMax);
        return lstrlen(it->pszText);
      }
      case LVM_SETITEMTEXT: {
        auto* it = reinterpret_cast<const LVITEM*>(lParam);
        int i = static_cast<int>(wParam);
        // A sub-item past the item's current texts grows the texts in SetText. A sub-item past the
        // columns is stored but not shown.
        if (it == nullptr || i < 0 || i >= n || it->iSubItem < 0) return FALSE;
        SetText(i, it->iSubItem, it->pszText);
        return TRUE;
      }
      case LVM_SETITEMSTATE: {
        auto* it = reinterpret_cast<const LVITEM*>(lParam);
        if (it == nullptr) return FALSE;
        // Only indexes past the end are refused. A negative wParam, such as -1, makes ChangeStates
        // apply the state to every item.
        int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (i >= n) return FALSE;
        ChangeStates(i, it->state, it->stateMask);
        return TRUE;
      }
      case LVM_GETITEMSTATE: {
        int i = static_cast<int>(wParam);
        if (i < 0 || i >= n) return 0;
        // Only the state bits requested in lParam come back.
        return m_items[static_cast<size_t>(i)].state & static_cast<UINT>(lParam);
      }
      case LVM_GETNEXTITEM: {
        int start = static_cast<int>(static_cast<INT_PTR>(wParam));
        UINT flags = LOWORD(lParam);
        // The search needs every requested bit. With neither LVNI_SELECTED nor LVNI_FOCUSED, the
        // next item in the chosen direction matches.
        UINT want = flags & (LVNI_SELECTED | LVNI_FOCUSED);
        // LVNI_ABOVE searches backwards. Any other direction flag searches forward from start + 1,
        // so a start of -1 begins at item 0.
        bool up = (flags & LVNI_ABOVE) != 0;
        if (up) {
          for (int i = start - 1; i >= 0; --i) {
            if ((m_items[static_cast<size_t>(i)].state & want) == want) return i;
          }
          return -1;
        }
        for (int i = start + 1; i < n; ++i) {
          if ((m_items[static_cast<size_t>(i)].state & want) == want) return i;
        }
        return -1;
      }
      case LVM_GETSELECTEDCOUNT: {
        int c = 0;
        for (const ListItem& it : m_items) c += (it.state & LVIS_SELECTED) ? 1 : 0;
        return c;
      }
      case LVM_GETSELECTIONMARK: return m_mark;
      case LVM_SETSELECTIONMARK: {
        int old = m_mark;
        // The mark is stored without a range check, and the previous mark is returned.
        m_mark = static_cast<int>(lParam);
        return old;
      }
      case LVM_ENSUREVISIBLE: {
        int i = static_cast<int>(wParam);
        if (i < 0 || i >= n) return FALSE;
        m_tw->scrollToItem(m_tw->topLevelItem(i), QAbstractItemView::EnsureVisible);
        return TRUE;
      }
      // -1 as the sub-item asks ItemRect for the whole row; the rectangle code in r->left is not
      // read.
      case LVM_GETITEMRECT: return ItemRect(static_cast<int>(wParam), -1, reinterpret_cast<LPRECT>(lParam));
      case LVM_GETSUBITEMRECT: {
        auto* r = reinterpret_cast<LPRECT>(lParam);
        if (r == nullptr) return FALSE;
        // The sub-item index travels in r->top, as the message defines.
        return ItemRect(static_cast<int>(wParam), r->top, r);
      }
      case LVM_HITTEST:
      case LVM_SUBITEMHITTEST: return HitTest(reinterpret_cast<LVHITTESTINFO*>(lParam));
      case LVM_FINDITEM:
        return FindItem(static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<const LVFINDINFO*>(lParam));
      case LVM_SORTITEMS: return SortItems(wParam, reinterpret_cast<PFNLVCOMPARE>(lParam));
      case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD old = m_exStyle;
        // A zero mask means all bits. Example: old style 0x1, wParam 0, lParam 0x20 gives 0x20.
        // With mask 0x20, the same call gives 0x21.
        DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        // Of the extended styles, only gridlines change the drawing.
        m_delegate->grid = (m_exStyle & LVS_EX_GRIDLINES) != 0;
        m_tw->viewport()->update();
        return old;
      }
      case LVM_GETEXTENDEDLISTVIEWSTYLE: return m_exStyle;
      case LVM_SETBKCOLOR:
      case LVM_SETTEXTBKCOLOR:
      case LVM_SETTEXTCOLOR: {
        QPalette pal = m_tw->palette();
        COLORREF c = static_cast<COLORREF>(lParam);
        // CLR_NONE leaves the palette alone but is still stored, so the matching get message
        // returns it. Both background messages set the same Base colour.
        if (c != CLR_NONE) pal.setColor(message == LVM_SETTEXTCOLOR ? QPalette::Text : QPalette::Base, ToQColor(c));
        m_tw->setPalette(pal);
        if (message == LVM_SETBKCOLOR) m_bk = c;
        if (message == LVM_SETTEXTCOLOR) m_text = c;
        if (message == LVM_SETTEXTBKCOLOR) m_textBk = c;
        return TRUE;
      }
      case LVM_GETBKCOLOR: return m_bk;
      case LVM_GETTEXTCOLOR: return m_text;
      case LVM_GETTEXTBKCOLOR: return m_textBk;
      case LVM_SETIMAGELIST: {
        // Any wParam other than LVSIL_STATE or LVSIL_NORMAL reads the small list. Only the three
        // named values store a new one. Rebuild fetches the icons again.
        HIMAGELIST old = wParam == LVSIL_STATE ? m_state : (wParam == LVSIL_NORMAL ? m_normal : m_small);
        if (wParam == LVSIL_STATE) m_state = reinterpret_cast<HIMAGELIST>(lParam);
        if (wParam == LVSIL_NORMAL) m_normal = reinterpret_cast<HIMAGELIST>(lParam);
        if (wParam == LVSIL_SMALL) m_small = reinterpret_cast<HIMAGELIST>(lParam);
        Rebuild();
        return reinterpret_cast<LRESULT>(old);
      }
      case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == LVSIL_STATE ? m_state
                                                               : (wParam == LVSIL_NORMAL ? m_normal : m_small));
      case LVM_GETTOPINDEX: {
        QTreeWidgetItem* top = m_tw->itemAt(0, 0);
        // The row at the viewport's top-left corner; 0 when the list is empty.
        return top != nullptr ? m_tw->indexOfTopLevelItem(top) : 0;
      }
      case LVM_GETCOUNTPERPAGE: {
        int rh = RowHeight();
        // Rows shown whole: a 205-pixel viewport with 20-pixel rows gives 10.
        return rh > 0 ? m_tw->viewport()->height() / rh : 0;
      }
      case LVM_GETSTRINGWIDTH:
        return QFontMetrics(m_tw->font()).horizontalAdvance(ToQt(reinterpret_cast<LPCSTR>(lParam)));
      case LVM_REDRAWITEMS:
      case LVM_UPDATE: m_tw->viewport()->update(); return TRUE;
      case LVM_SCROLL:
        // dx is in pixels. dy is divided by the row height, for example 45 pixels with 20-pixel
        // rows scrolls 2 rows, with the division truncating towards zero.
        m_tw->horizontalScrollBar()->setValue(m_tw->horizontalScrollBar()->value() + static_cast<int>(wParam));
        m_tw->verticalScrollBar()->setValue(m_tw->verticalScrollBar()->value() +
                                            static_cast<int>(lParam) / std::max(1, RowHeight()));
        return TRUE;
      // Accepted without effect; the table grows only through LVM_INSERTITEM.
      case LVM_SETITEMCOUNT: return TRUE;
      case WM_KEYDOWN: {
        NMLVKEYDOWN kd = {};
        kd.wVKey = static_cast<WORD>(wParam);
        // LVN_KEYDOWN reaches the parent before the default handling of the key.
        NotifyParentNM(h, &kd.hdr, LVN_KEYDOWN);
        return WindowBehaviour::Proc(h, message, wParam, lParam);
      }
      case WM_LBUTTONUP:
      case WM_RBUTTONUP: {
        // The default handling runs first, so the toolkit has finished with the release. The
        // notification is then hit-tested at the release point.
        LRESULT r = WindowBehaviour::Proc(h, message, wParam, lParam);
        ClickNotify(message == WM_LBUTTONUP ? NM_CLICK : NM_RCLICK, lParam);
        return r;
      }
      case WM_LBUTTONDBLCLK: {
        LRESULT r = WindowBehaviour::Proc(h, message, wParam, lParam);
        ClickNotify(NM_DBLCLK, lParam);
        return r;
      }
      case WM_SETFOCUS: {
        NMHDR hdr = {};
        // The parent hears NM_SETFOCUS, and the message ends here without the default handling;
        // the same holds for WM_KILLFOCUS.
        NotifyParentNM(h, &hdr, NM_SETFOCUS);
        return 0;
      }
      case WM_KILLFOCUS: {
        NMHDR hdr = {};
        NotifyParentNM(h, &hdr, NM_KILLFOCUS);
        return 0;
      }
      default: return WindowBehaviour::Proc(h, message, wParam, lParam);
    }
  }

 private:
  // Measured from the first row. An empty list assumes the font height plus 4, the same height
  // FocusRow uses.
  int RowHeight() const {
    if (m_tw->topLevelItemCount() > 0) return m_tw->visualItemRect(m_tw->topLevelItem(0)).height();
    return QFontMetrics(m_tw->font()).height() + 4;
  }

  Qt::Alignment AlignOf(int col) const {
    // Column 0 is always left-aligned, whatever its fmt says; so is any column index out of range.
    if (col <= 0 || col >= static_cast<int>(m_columns.size())) return Qt::AlignLeft | Qt::AlignVCenter;
    switch (m_columns[static_cast<size_t>(col)].fmt & LVCFMT_JUSTIFYMASK) {
      case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
      case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
      default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
  }

  // Fills every column of the toolkit item, using an empty text where the item has none.
  void ShowItem(int i, QTreeWidgetItem* qi) {
    const ListItem& it = m_items[static_cast<size_t>(i)];
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
      qi->setText(c, c < static_cast<int>(it.texts.size()) ? ToQt(it.texts[static_cast<size_t>(c)]) : QString());
      qi->setTextAlignment(c, AlignOf(c));
    }
    // The small image list is preferred over the normal one. The state list is never drawn.
    HIMAGELIST il = m_small != nullptr ? m_small : m_normal;
    if (il != nullptr && it.image >= 0) {
      // The icon is converted to a pixmap before it is destroyed. When ImageOfIcon yields no
      // image, the row keeps its previous icon.
      HICON icon = ImageList_GetIcon(il, it.image, ILD_TRANSPARENT);
      if (const QImage* img = ImageOfIcon(icon)) qi->setIcon(0, QIcon(QPixmap::fromImage(*img)));
      DestroyIcon(icon);
    } else {
      qi->setIcon(0, QIcon());
    }
  }

  // Pushes the table's LVIS_SELECTED and LVIS_FOCUSED bits into the toolkit, under m_quiet so the
  // signals this raises do not come back through FromView.
  void ToView() {
    QuietScope q(m_quiet);
    QItemSelectionModel* sm = m_tw->selectionModel();
    QItemSelection sel;
    int current = -1;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
      if (m_items[static_cast<size_t>(i)].state & LVIS_SELECTED) {
        QModelIndex a = m_tw->model()->index(i, 0);
        // Each selected row is selected across all its columns; with no columns the range is
        // column 0 alone.
        QModelIndex b = m_tw->model()->index(i, std::max(0, m_tw->columnCount() - 1));
        sel.select(a, b);
      }
      if (m_items[static_cast<size_t>(i)].state & LVIS_FOCUSED) current = i;
    }
    // The current index is set with NoUpdate before selecting, so moving it does not change the
    // selection. If several items carry LVIS_FOCUSED, the last one wins.
    sm->setCurrentIndex(current >= 0 ? m_tw->model()->index(current, 0) : QModelIndex(), QItemSelectionModel::NoUpdate);
    // ClearAndSelect replaces the toolkit's whole selection with the table's.
    sm->select(sel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }

  // Throws away every toolkit item and rebuilds the header and rows from the tables, then restores
  // states through ToView. It runs after column inserts and deletes, sorts and image-list changes.
  void Rebuild() {
    QuietScope q(m_quiet);
    m_tw->clear();
    m_tw->setColumnCount(static_cast<int>(m_columns.size()));
    QStringList heads;
    for (const ListColumn& c : m_columns) heads << ToQt(c.text);
    m_tw->setHeaderLabels(heads);
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
      m_tw->headerItem()->setTextAlignment(c, AlignOf(c));
      m_tw->setColumnWidth(c, m_columns[static_cast<size_t>(c)].cx);
    }
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
      auto* qi = new QTreeWidgetItem;
      ShowItem(i, qi);
      m_tw->addTopLevelItem(qi);
    }
    ToView();
  }

  int InsertColumn(int col, const LVCOLUMN* pc) {
    if (pc == nullptr) return -1;
    ListColumn c;
    if (pc->mask & LVCF_FMT) c.fmt = pc->fmt;
    if (pc->mask & LVCF_WIDTH) c.cx = pc->cx;
    if ((pc->mask & LVCF_TEXT) && pc->pszText != nullptr) c.text = pc->pszText;
    if (pc->mask & LVCF_SUBITEM) c.subItem = pc->iSubItem;
    // The index is clamped to [0, column count]. Example: col 9 with 2 columns becomes 2, and the
    // clamped index is returned.
    col = std::max(0, std::min(col, static_cast<int>(m_columns.size())));
    m_columns.insert(m_columns.begin() + col, c);
    // Column 0 holds the item texts; a column inserted among existing ones
    // shifts the sub-item texts after it.
    if (m_columns.size() > 1) {
      for (ListItem& it : m_items) {
        if (static_cast<size_t>(col) < it.texts.size()) it.texts.insert(it.texts.begin() + col, std::string());
      }
    }
    Rebuild();
    return col;
  }

  BOOL GetColumn(int col, LVCOLUMN* pc) const {
    if (pc == nullptr || col < 0 || col >= static_cast<int>(m_columns.size())) return FALSE;
    const ListColumn& c = m_columns[static_cast<size_t>(col)];
    if (pc->mask & LVCF_FMT) pc->fmt = c.fmt;
    // The width comes from the toolkit, not from the stored cx.
    if (pc->mask & LVCF_WIDTH) pc->cx = m_tw->columnWidth(col);
    if ((pc->mask & LVCF_TEXT) && pc->pszText != nullptr && pc->cchTextMax > 0)
      lstrcpyn(pc->pszText, c.text.c_str(), pc->cchTextMax);
    if (pc->mask & LVCF_SUBITEM) pc->iSubItem = c.subItem;
    return TRUE;
  }

  BOOL SetColumn(int col, const LVCOLUMN* pc) {
    if (pc == nullptr || col < 0 || col >= static_cast<int>(m_columns.size())) return FALSE;
    ListColumn& c = m_columns[static_cast<size_t>(col)];
    if (pc->mask & LVCF_FMT) c.fmt = pc->fmt;
    if (pc->mask & LVCF_WIDTH) c.cx = pc->cx;
    if ((pc->mask & LVCF_TEXT) && pc->pszText != nullptr) c.text = pc->pszText;
    // Updates the header and each row's alignment in place instead of rebuilding. iSubItem cannot
    // be changed here.
    m_tw->headerItem()->setText(col, ToQt(c.text));
    m_tw->headerItem()->setTextAlignment(col, AlignOf(col));
    m_tw->setColumnWidth(col, c.cx);
    for (int i = 0; i < m_tw->topLevelItemCount(); ++i) m_tw->topLevelItem(i)->setTextAlignment(col, AlignOf(col));
    return TRUE;
  }

  BOOL SetColumnWidth(int col, int cx) {
    if (col < 0 || col >= static_cast<int>(m_columns.size())) return FALSE;
    // Both autosize codes start from the toolkit's fit to the cell contents.
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
      m_tw->resizeColumnToContents(col);
      int w = m_tw->columnWidth(col);
      if (cx == LVSCW_AUTOSIZE_USEHEADER) {
        // LVSCW_AUTOSIZE_USEHEADER also makes room for the header text plus 12 pixels.
        int head =
            QFontMetrics(m_tw->header()->font()).horizontalAdvance(ToQt(m_columns[static_cast<size_t>(col)].text)) + 12;
        w = std::max(w, head);
        // The last column fills the rest of the viewport. Example: a 400-pixel viewport with
        // earlier columns of 150 and 100 makes it at least 150 wide.
        if (col == static_cast<int>(m_columns.size()) - 1) {
          int used = 0;
          for (int c = 0; c < col; ++c) used += m_tw->columnWidth(c);
          w = std::max(w, m_tw->viewport()->width() - used);
        }
      }
      cx = w;
    }
    m_columns[static_cast<size_t>(col)].cx = cx;
    m_tw->setColumnWidth(col, cx);
    return TRUE;
  }

  int InsertItem(const LVITEM* pi) {
    if (pi == nullptr) return -1;
    ListItem it;
    // Each item starts with one text per column, at least one. The callback marker is stored as an
    // empty text.
    it.texts.assign(std::max<size_t>(1, m_columns.size()), std::string());
    if ((pi->mask & LVIF_TEXT) && pi->pszText != nullptr && pi->pszText != LPSTR_TEXTCALLBACK)
      it.texts[0] = pi->pszText;
    if (pi->mask & LVIF_PARAM) it.lParam = pi->lParam;
    // An inserted item can start with only the selected and focused bits.
    if (pi->mask & LVIF_STATE) it.state = pi->state & pi->stateMask & (LVIS_SELECTED | LVIS_FOCUSED);
    if (pi->mask & LVIF_IMAGE) it.image = pi->iImage;
    // iItem is clamped to [0, count], so a large value appends.
    int index = std::max(0, std::min(pi->iItem, static_cast<int>(m_items.size())));
    // Sorted styles ignore iItem. The new item goes before the first item whose text compares
    // greater (ascending) or less (descending), ignoring case, so equal texts go after existing
    // ones. Example: ascending "a", "c" with new "b" gives index 1.
    if (m_h->style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
      bool desc = (m_h->style & LVS_SORTDESCENDING) != 0;
      index = 0;
      while (index < static_cast<int>(m_items.size())) {
        int cmp = Cp1252CompareNoCase(m_items[static_cast<size_t>(index)].texts[0].c_str(), it.texts[0].c_str());
        if (desc ? cmp < 0 : cmp > 0) break;
        ++index;
      }
    }
    // Keeps at most one selected item under LVS_SINGLESEL, and at most one focused item. Items
    // cleared here get no LVN_ITEMCHANGED.
    if ((it.state & LVIS_SELECTED) && (m_h->style & LVS_SINGLESEL)) {
      for (ListItem& o : m_items) o.state &= ~LVIS_SELECTED;
    }
    if (it.state & LVIS_FOCUSED) {
      for (ListItem& o : m_items) o.state &= ~LVIS_FOCUSED;
    }
    m_items.insert(m_items.begin() + index, it);
    // The selection mark follows its item when the insertion lands at or above it.
    if (m_mark >= index) ++m_mark;
    {
      QuietScope q(m_quiet);
      auto* qi = new QTreeWidgetItem;
      ShowItem(index, qi);
      m_tw->insertTopLevelItem(index, qi);
      // ToView runs only when the new item carries state, since other items' bits may just have
      // been cleared.
      if (it.state != 0) ToView();
    }
    NMLISTVIEW nm = {};
    nm.iItem = index;
    nm.lParam = it.lParam;
    // LVN_INSERTITEM goes out after the row is in both the table and the view.
    NotifyParentNM(m_h, &nm.hdr, LVN_INSERTITEM);
    return index;
  }

  BOOL GetItem(LVITEM* pi) const {
    if (pi == nullptr || pi->iItem < 0 || pi->iItem >= static_cast<int>(m_items.size())) return FALSE;
    const ListItem& it = m_items[static_cast<size_t>(pi->iItem)];
    if ((pi->mask & LVIF_TEXT) && pi->pszText != nullptr && pi->cchTextMax > 0) {
      // A sub-item outside the item's texts reads as an empty string.
      const std::string& t = pi->iSubItem >= 0 && pi->iSubItem < static_cast<int>(it.texts.size())
                                 ? it.texts[static_cast<size_t>(pi->iSubItem)]
                                 : std::string();
      lstrcpyn(pi->pszText, t.c_str(), pi->cchTextMax);
    }
    if (pi->mask & LVIF_PARAM) pi->lParam = it.lParam;
    // Only the bits asked for in stateMask come back.
    if (pi->mask & LVIF_STATE) pi->state = it.state & pi->stateMask;
    if (pi->mask & LVIF_IMAGE) pi->iImage = it.image;
    return TRUE;
  }

  BOOL SetItem(const LVITEM* pi) {
    if (pi == nullptr || pi->iItem < 0 || pi->iItem >= static_cast<int>(m_items.size())) return FALSE;
    ListItem& it = m_items[static_cast<size_t>(pi->iItem)];
    if (pi->mask & LVIF_TEXT) SetText(pi->iItem, pi->iSubItem, pi->pszText);
    if (pi->mask & LVIF_PARAM) it.lParam = pi->lParam;
    if (pi->mask & LVIF_IMAGE) {
      it.image = pi->iImage;
      // The row is redrawn so its icon follows the new image index.
      ShowItem(pi->iItem, m_tw->topLevelItem(pi->iItem));
    }
    // State changes go last, so parents receiving LVN_ITEMCHANGED see the text and lParam already
    // updated.
    if (pi->mask & LVIF_STATE) ChangeStates(pi->iItem, pi->state, pi->stateMask);
    return TRUE;
  }

  void SetText(int i, int sub, LPCSTR text) {
    ListItem& it = m_items[static_cast<size_t>(i)];
    // Negative sub-items are ignored. A sub-item past the columns is stored but shown only once a
    // column exists for it and Rebuild runs.
    if (sub < 0) return;
    if (sub >= static_cast<int>(it.texts.size())) it.texts.resize(static_cast<size_t>(sub) + 1);
    it.texts[static_cast<size_t>(sub)] = (text != nullptr && text != LPSTR_TEXTCALLBACK) ? text : "";
    QuietScope q(m_quiet);
    if (QTreeWidgetItem* qi = m_tw->topLevelItem(i)) {
      if (sub < m_tw->columnCount()) qi->setText(sub, ToQt(it.texts[static_cast<size_t>(sub)]));
    }
  }

  // Applies state changes to our table, shows them, and reports each item
  // whose state changed.
  void ChangeStates(int index, UINT state, UINT mask) {
    // Only these four bits can change. An index below zero applies the change to every item.
    mask &= (LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_DROPHILITED);
    // A snapshot of every item's state, taken before the change, lets Report find exactly the
    // items that changed.
    std::vector<UINT> before(m_items.size());
    for (size_t k = 0; k < m_items.size(); ++k) before[k] = m_items[k].state;
    auto apply = [&](size_t k) { m_items[k].state = (m_items[k].state & ~mask) | (state & mask); };
    if (index < 0) {
      for (size_t k = 0; k < m_items.size(); ++k) apply(k);
    } else {
      apply(static_cast<size_t>(index));
      // Under LVS_SINGLESEL, selecting one item clears the rest, and focusing an item always
      // unfocuses the others. Example: with item 3 selected, selecting item 5 makes Report send
      // item 3's loss first, then item 5's gain.
      if ((mask & state & LVIS_SELECTED) && (m_h->style & LVS_SINGLESEL)) {
        for (size_t k = 0; k < m_items.size(); ++k) {
          if (static_cast<int>(k) != index) m_items[k].state &= ~LVIS_SELECTED;
        }
      }
      if (mask & state & LVIS_FOCUSED) {
        for (size_t k = 0; k < m_items.size(); ++k) {
          if (static_cast<int>(k) != index) m_items[k].state &= ~LVIS_FOCUSED;
        }
      }
    }
    // The view is updated before the parent hears, so a parent reading the view during
    // LVN_ITEMCHANGED sees the new state.
    ToView();
    Report(before);
  }

  // The user changed the view: take its selection and focus.
  void FromView() {
    // Program changes (m_quiet) and unfinished user input (batching) are skipped. The batch ends
    // with one call made after batching is reset.
    if (m_quiet || !IsLive(m_h) || m_tw->batching) return;
    std::vector<UINT> before(m_items.size());
    QTreeWidgetItem* cur = m_tw->currentItem();
    for (size_t k = 0; k < m_items.size(); ++k) {
      before[k] = m_items[k].state;
      QTreeWidgetItem* qi = m_tw->topLevelItem(static_cast<int>(k));
      // Only the selected and focused bits are rebuilt from the view; every other bit is kept as
      // it was.
      UINT s = m_items[k].state & ~(LVIS_SELECTED | LVIS_FOCUSED);
      if (qi != nullptr && qi->isSelected()) s |= LVIS_SELECTED;
      if (qi != nullptr && qi == cur) s |= LVIS_FOCUSED;
      m_items[k].state = s;
    }
    // The selection mark moves to the newly selected item with the highest index; it is unchanged
    // when nothing newly gains selection.
    for (size_t k = 0; k < m_items.size(); ++k) {
      if ((m_items[k].state & LVIS_SELECTED) && !(before[k] & LVIS_SELECTED)) m_mark = static_cast<int>(k);
    }
    Report(before);
  }

  // Sorts changed items into losses and gains, then sends LVN_ITEMCHANGED for all losses first and
  // then all gains, stopping if the window dies.
  void Report(const std::vector<UINT>& before) {
    HWND h = m_h;
    std::vector<std::pair<int, std::pair<UINT, UINT>>> losses;
    std::vector<std::pair<int, std::pair<UINT, UINT>>> gains;
    for (size_t k = 0; k < m_items.size() && k < before.size(); ++k) {
      UINT o = before[k];
      UINT n = m_items[k].state;
      if (o == n) continue;
      ((n & ~o) != 0 ? gains : losses).push_back({static_cast<int>(k), {o, n}});
    }
    for (auto* list : {&losses, &gains}) {
      for (const auto& c : *list) {
        if (!IsLive(h)) return;
        NMLISTVIEW nm = {};
        nm.iItem = c.first;
        nm.uOldState = c.second.first;
        nm.uNewState = c.second.second;
        nm.uChanged = LVIF_STATE;
        // lParam is read from the table as it is now, since an earlier notification may have
        // changed the items.
        nm.lParam = c.first < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(c.first)].lParam : 0;
        NotifyParentNM(h, &nm.hdr, LVN_ITEMCHANGED);
      }
    }
  }

  // Returns the rectangle in the tree widget's coordinates, below the header, with RECT's
  // exclusive right and bottom edges.
  BOOL ItemRect(int i, int sub, LPRECT r) const {
    if (r == nullptr || i < 0 || i >= static_cast<int>(m_items.size())) return FALSE;
    QTreeWidgetItem* qi = m_tw->topLevelItem(i);
    QRect vr = m_tw->visualItemRect(qi);
    // A sub-item above zero gives that column's cell. Zero or -1 gives the whole row, as wide as
    // all columns together and shifted by the horizontal scroll.
    if (sub > 0 && sub < m_tw->columnCount()) {
      vr.setLeft(m_tw->header()->sectionViewportPosition(sub));
      vr.setWidth(m_tw->columnWidth(sub));
    } else {
      int w = 0;
      for (int c = 0; c < m_tw->columnCount(); ++c) w += m_tw->columnWidth(c);
      vr.setLeft(-m_tw->horizontalScrollBar()->value());
      vr.setWidth(w);
    }
    QPoint off = m_tw->viewport()->mapTo(m_tw, QPoint(0, 0));
    vr.translate(off);
    SetRect(r, vr.left(), vr.top(), vr.right() + 1, vr.bottom() + 1);
    return TRUE;
  }

  int HitTest(LVHITTESTINFO* hi) const {
    if (hi == nullptr) return -1;
    // The point is taken in the tree widget's coordinates and mapped into the viewport.
    QPoint vp = m_tw->viewport()->mapFrom(m_tw, QPoint(hi->pt.x, hi->pt.y));
    QTreeWidgetItem* qi = m_tw->itemAt(vp);
    hi->iItem = qi != nullptr ? m_tw->indexOfTopLevelItem(qi) : -1;
    // The sub-item is the header section under x, or -1 past the last column. The flags tell only
    // on-item or nowhere.
    hi->iSubItem = qi != nullptr ? m_tw->header()->logicalIndexAt(vp.x()) : 0;
    hi->flags = qi != nullptr ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
    return hi->iItem;
  }

  int FindItem(int start, const LVFINDINFO* fi) const {
    if (fi == nullptr) return -1;
    int n = static_cast<int>(m_items.size());
    // The search starts after start, so -1 searches from item 0. A match on lParam is tried before
    // a match on the item text.
    for (int i = start + 1; i < n; ++i) {
      const ListItem& it = m_items[static_cast<size_t>(i)];
      if ((fi->flags & LVFI_PARAM) && it.lParam == fi->lParam) return i;
      if ((fi->flags & LVFI_STRING) && fi->psz != nullptr) {
        int len = (fi->flags & LVFI_PARTIAL) ? lstrlen(fi->psz) : -1;
        if (Cp1252CompareNoCase(it.texts[0].c_str(), fi->psz, len) == 0) return i;
      }
    }
    return -1;
  }

  BOOL SortItems(WPARAM lParamSort, PFNLVCOMPARE pfn) {
    if (pfn == nullptr) return FALSE;
    // The stable sort keeps items that compare equal in their order. The comparison sees only each
    // item's lParam and the caller's value.
    std::stable_sort(m_items.begin(), m_items.end(), [&](const ListItem& a, const ListItem& b) {
      return pfn(a.lParam, b.lParam, static_cast<LPARAM>(lParamSort)) < 0;
    });
    Rebuild();
    return TRUE;
  }

  // Hit-tests the message's point and sends code with the item and sub-item under it; -1 means no
  // item.
  void ClickNotify(UINT code, LPARAM lParam) {
    if (!IsLive(m_h)) return;
    NMITEMACTIVATE nm = {};
    LVHITTESTINFO hi = {};
    hi.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    HitTest(&hi);
    nm.iItem = hi.iItem;
    nm.iSubItem = hi.iSubItem;
    nm.ptAction = hi.pt;
    NotifyParentNM(m_h, &nm.hdr, code);
  }

  // Window handle this behaviour serves.
  HWND m_h = nullptr;
  // The tree widget that shows the table.
  ListTree* m_tw = nullptr;
  // Delegate whose grid flag follows LVS_EX_GRIDLINES.
  GridDelegate* m_delegate = nullptr;
  // The item table; every message reads and writes it, and the view shows it.
  std::vector<ListItem> m_items;
  // The column table, kept in the same order as the view's columns.
  std::vector<ListColumn> m_columns;
  // The selection mark: the row index of the most recent selection change, or -1 for none. Inserts
  // and deletes keep it on its item.
  int m_mark = -1;
  DWORD m_exStyle = 0;
  // Set through QuietScope while the program changes the view; FromView ignores toolkit signals
  // while it holds.
  bool m_quiet = false;
  // The three colours are only stored and returned; drawing uses the palette set in Proc.
  COLORREF m_bk = RGB(255, 255, 255);
  COLORREF m_text = RGB(0, 0, 0);
  COLORREF m_textBk = RGB(255, 255, 255);
  HIMAGELIST m_small = nullptr;
  HIMAGELIST m_normal = nullptr;
  // The state image list is stored and returned but not drawn.
  HIMAGELIST m_state = nullptr;
};

}  // namespace

// Each call makes a fresh behaviour with empty tables.
std::unique_ptr<WindowBehaviour> MakeListViewBehaviour() { return std::make_unique<ListViewBehaviour>(); }

}  // namespace zel

// Tests of the combo box's dropped list, which the window layer makes when
// it is first needed rather than when the control gets its font: a combo box
// whose list was made before WM_SETFONT (the toolkit's own hand-over of the
// font) and one whose list is made when it first drops must look and measure
// the same, closed and dropped, and the closed height must be the toolkit's
// own size hint for the font. A move keeps the list's height; the focused
// closed control shows its item highlighted.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ids.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>

namespace {

// A host that measures and draws its owner-drawn combo boxes' items.
class CComboHost : public CDialog {
 public:
  CComboHost() : CDialog(IDD_KEYS) {}
  UINT lastFieldState = 0;  // the item state the closed field was last drawn with

 protected:
  afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) { mis->itemHeight = mis->itemID == UINT(-1) ? 17 : 15; }
  afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT dis) {
    char text[64] = "";
    if (static_cast<int>(dis->itemID) >= 0)
      ::SendMessage(dis->hwndItem, CB_GETLBTEXT, dis->itemID, reinterpret_cast<LPARAM>(text));
    if (dis->itemState & ODS_COMBOBOXEDIT) lastFieldState = dis->itemState;
    RECT rc = dis->rcItem;
    ::FillRect(dis->hDC, &rc, ::GetSysColorBrush((dis->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetBkMode(dis->hDC, TRANSPARENT);
    ::DrawText(dis->hDC, text, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CComboHost, CDialog)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// The toolkit's combo box behind a window.
QComboBox* ComboOf(HWND hWnd) {
  RECT rc;
  ::GetWindowRect(hWnd, &rc);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QComboBox* cb : top->findChildren<QComboBox*>()) {
      if (cb->isVisible() && cb->mapToGlobal(QPoint(0, 0)) == QPoint(rc.left, rc.top)) return cb;
    }
  }
  return nullptr;
}

int WindowHeight(HWND hWnd) {
  RECT rc;
  ::GetWindowRect(hWnd, &rc);
  return rc.bottom - rc.top;
}

struct ComboCase {
  const char* name;
  DWORD style;
  bool ownerDrawn;
};
const ComboCase kCombos[] = {
    {"drop-down list", CBS_DROPDOWNLIST | CBS_HASSTRINGS, false},
    {"drop-down", CBS_DROPDOWN | CBS_HASSTRINGS | CBS_AUTOHSCROLL, false},
    {"owner-drawn list", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, true},
};

struct FontCase {
  int height;  // LOGFONT height: negative is the em height in pixels
  int weight;
  const char* face;
};
const FontCase kFonts[] = {
    {-11, FW_NORMAL, "MS Shell Dlg"},
    {-16, FW_BOLD, "Arial"},
    {-24, FW_NORMAL, "Courier New"},
    {-7, FW_NORMAL, "Times New Roman"},  // below the toolkit's 14-pixel floor
};

class ComboListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Create(IDD_KEYS, nullptr));
    host.MoveWindow(0, 0, 420, 520);
    host.ShowWindow(SW_SHOW);
    TestSeams::ProcessEvents();
  }
  void TearDown() override { host.DestroyWindow(); }

  // A combo box of 40 items with its fourth chosen, given the font and
  // placed again before it is shown, as a dialog's controls are (the height
  // given is the dropped list's).
  HWND MakeCombo(const ComboCase& c, HFONT font, int x, bool listBeforeFont, int items = 40) {
    HWND h = ::CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VSCROLL | WS_TABSTOP | c.style, x, 200, 150, 250,
                              host.m_hWnd, nullptr, nullptr, nullptr);
    if (h == nullptr) return nullptr;
    TestSeams::ProcessEvents();  // owner-drawn items are measured once the control is up
    for (int i = 0; i < items; ++i) {
      std::string item = "Item " + std::to_string(i) + (i % 3 == 0 ? " with a longer text" : "");
      ::SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    ::SendMessage(h, CB_SETCURSEL, 3, 0);
    if (listBeforeFont) ::SendMessage(h, CB_GETDROPPEDWIDTH, 0, 0);  // makes the dropped list
    ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    ::MoveWindow(h, x, 200, 150, 250, TRUE);
    ::ShowWindow(h, SW_SHOW);
    TestSeams::ProcessEvents();
    return h;
  }

  CComboHost host;
};

TEST_F(ComboListTest, ClosedHeightIsTheToolkitsSizeHintForTheFont) {
  for (const FontCase& f : kFonts) {
    HFONT font = ::CreateFont(f.height, 0, 0, 0, f.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, f.face);
    for (const ComboCase& c : kCombos) {
      if (c.ownerDrawn) continue;  // its height is the measured item's
      SCOPED_TRACE(std::string(c.name) + ", " + f.face + " " + std::to_string(f.height));
      HWND h = MakeCombo(c, font, 10, false);
      ASSERT_NE(nullptr, h);
      QComboBox* cb = ComboOf(h);
      ASSERT_NE(nullptr, cb);
      QComboBox fresh;
      fresh.setEditable(cb->isEditable());
      fresh.setFont(cb->font());
      fresh.addItem(QStringLiteral("Item 0 with a longer text"));
      EXPECT_EQ(fresh.sizeHint().height(), WindowHeight(h));
      EXPECT_EQ(fresh.sizeHint().height(), cb->height());
      ::DestroyWindow(h);
    }
    ::DeleteObject(font);
  }
}

TEST_F(ComboListTest, AListMadeOnFirstDropLooksAndMeasuresAsOneMadeForTheFont) {
  for (const FontCase& f : kFonts) {
    HFONT font = ::CreateFont(f.height, 0, 0, 0, f.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, f.face);
    for (const ComboCase& c : kCombos) {
      SCOPED_TRACE(std::string(c.name) + ", " + f.face + " " + std::to_string(f.height));
      HWND early = MakeCombo(c, font, 10, true);
      HWND lazy = MakeCombo(c, font, 200, false);
      ASSERT_NE(nullptr, early);
      ASSERT_NE(nullptr, lazy);
      QComboBox* cbEarly = ComboOf(early);
      QComboBox* cbLazy = ComboOf(lazy);
      ASSERT_NE(nullptr, cbEarly);
      ASSERT_NE(nullptr, cbLazy);
      EXPECT_EQ(WindowHeight(early), WindowHeight(lazy));
      EXPECT_EQ(cbEarly->grab().toImage(), cbLazy->grab().toImage());
      if (cbEarly->lineEdit() != nullptr && cbLazy->lineEdit() != nullptr) {
        EXPECT_EQ(cbEarly->lineEdit()->geometry(), cbLazy->lineEdit()->geometry());
      }

      struct Dropped {
        QFont font;
        int rowHeight = 0;
        int visibleItems = 0;
        QSize popup;
        QImage picture;
      } shown[2];
      HWND combos[2] = {early, lazy};
      for (int k = 0; k < 2; ++k) {
        ::SendMessage(combos[k], CB_SHOWDROPDOWN, TRUE, 0);
        TestSeams::ProcessEvents();
        ASSERT_TRUE(::SendMessage(combos[k], CB_GETDROPPEDSTATE, 0, 0));
        QComboBox* cb = ComboOf(combos[k]);
        QAbstractItemView* view = cb->view();
        QWidget* popup = view->parentWidget();
        // The list shows in the combo box's font, not the application's.
        EXPECT_EQ(cb->font(), view->font());
        EXPECT_EQ(cb->font(), popup->font());
        shown[k].font = view->font();
        shown[k].rowHeight = view->visualRect(view->model()->index(0, 0)).height();
        shown[k].visibleItems = cb->maxVisibleItems();
        shown[k].popup = popup->size();
        shown[k].picture = popup->grab().toImage();
        ::SendMessage(combos[k], CB_SHOWDROPDOWN, FALSE, 0);
        TestSeams::ProcessEvents();
      }
      EXPECT_EQ(shown[0].font, shown[1].font);
      EXPECT_EQ(shown[0].rowHeight, shown[1].rowHeight);
      EXPECT_EQ(shown[0].visibleItems, shown[1].visibleItems);
      EXPECT_GT(shown[1].visibleItems, 5);
      if (c.ownerDrawn) {
        EXPECT_EQ(15, shown[1].rowHeight);
      }
      EXPECT_EQ(shown[0].popup, shown[1].popup);
      EXPECT_EQ(shown[0].picture, shown[1].picture);
      ::DestroyWindow(early);
      ::DestroyWindow(lazy);
      TestSeams::ProcessEvents();
    }
    ::DeleteObject(font);
  }
}

// The dropped list opens in the rectangle the height given to the control
// sets (CB_GETDROPPEDCONTROLRECT: the closed field and the list under it):
// a long list fills it with whole items and scrolls the rest, a short one
// shows all its items and no scroll bar; opened by the program or by the
// user's click on the arrow (the toolkit makes the list on the click, before
// it opens it).
TEST_F(ComboListTest, TheDroppedListOpensWithinTheGivenHeight) {
  HFONT font = reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  for (const ComboCase& c : kCombos) {
    for (const auto& [items, byClick] : {std::pair<int, bool>{128, false}, {128, true}, {3, false}, {3, true}}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(items) + " items" + (byClick ? ", clicked" : ""));
      HWND h = MakeCombo(c, font, 10, false, items);
      ASSERT_NE(nullptr, h);
      RECT dropped = {};
      ASSERT_TRUE(::SendMessage(h, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
      ASSERT_EQ(250, dropped.bottom - dropped.top);
      if (byClick) {
        TestSeams::ClickAt(h, POINT{150 - 6, WindowHeight(h) / 2});
      } else {
        ::SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
      }
      TestSeams::ProcessEvents();
      ASSERT_TRUE(::SendMessage(h, CB_GETDROPPEDSTATE, 0, 0));
      QComboBox* cb = ComboOf(h);
      ASSERT_NE(nullptr, cb);
      QAbstractItemView* view = cb->view();
      QWidget* popup = view->parentWidget();
      const QRect list = popup->geometry();
      const int row = view->visualRect(view->model()->index(0, 0)).height();
      if (c.ownerDrawn) {
        EXPECT_EQ(15, row);
      }
      // Under the closed field, and no lower than the dropped rectangle.
      EXPECT_GE(list.top(), dropped.top + WindowHeight(h) - 1);
      EXPECT_LE(list.bottom() + 1, dropped.bottom);
      const QRect viewport(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size());
      const QModelIndex last = view->model()->index(items - 1, 0);
      if (items > 3) {
        EXPECT_GT(list.bottom() + 1, dropped.bottom - row) << "the room is used";
        EXPECT_TRUE(view->verticalScrollBar()->isVisible());
        EXPECT_EQ(0, viewport.height() % row) << "whole items";
      } else {
        EXPECT_FALSE(view->verticalScrollBar()->isVisible());
        EXPECT_EQ(items * row, viewport.height()) << "no empty room under the items";
        EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(last)));
      }
      ::SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
      TestSeams::ProcessEvents();
      ::DestroyWindow(h);
      TestSeams::ProcessEvents();
    }
  }
}

// A move without a size (SWP_NOSIZE) keeps the height given for the field
// and its list.
TEST_F(ComboListTest, AMoveKeepsTheDroppedHeight) {
  HFONT font = reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  for (const ComboCase& c : kCombos) {
    SCOPED_TRACE(c.name);
    HWND h = MakeCombo(c, font, 10, false);
    ASSERT_NE(nullptr, h);
    const int closed = WindowHeight(h);
    ASSERT_TRUE(::SetWindowPos(h, nullptr, 40, 230, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    RECT window = {};
    ::GetWindowRect(h, &window);
    POINT origin = {window.left, window.top};
    ::ScreenToClient(host.m_hWnd, &origin);
    EXPECT_EQ(40, origin.x);
    EXPECT_EQ(230, origin.y);
    EXPECT_EQ(closed, WindowHeight(h));
    RECT dropped = {};
    ASSERT_TRUE(::SendMessage(h, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
    EXPECT_EQ(250, dropped.bottom - dropped.top);
    ::SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
    TestSeams::ProcessEvents();
    TestSeams::DroppedListView view = {};
    ASSERT_TRUE(TestSeams::GetDroppedList(h, &view));
    EXPECT_GT(view.nShownItems, 5) << "the list keeps its room";
    ::SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
    TestSeams::ProcessEvents();
    ::DestroyWindow(h);
    TestSeams::ProcessEvents();
  }
}

// The pixels in which two pictures of one control differ; those of the
// highlight colour in one.
int Differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return n;
}
int HighlightPixels(const QImage& img) {
  const COLORREF hl = ::GetSysColor(COLOR_HIGHLIGHT);
  const QRgb want = qRgb(GetRValue(hl), GetGValue(hl), GetBValue(hl));
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF) ? 1 : 0;
  return n;
}

// A drop-down list with the focus shows its item in the highlight colours,
// whether the focus came by the keyboard or not; the focus rectangle around
// it, and an owner-drawn field's ODS_NOFOCUSRECT cleared, only once the
// keyboard is used in the window (Tab reaching the control).
TEST_F(ComboListTest, TheFocusedClosedListShowsItsItemHighlighted) {
  HFONT font = reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  for (const ComboCase& c : kCombos) {
    if (std::string(c.name) == "drop-down") continue;  // its edit field shows the focus by its caret
    SCOPED_TRACE(c.name);
    HWND h = MakeCombo(c, font, 10, false);
    ASSERT_NE(nullptr, h);
    QComboBox* cb = ComboOf(h);
    ASSERT_NE(nullptr, cb);
    host.SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS));
    ::SetFocus(host.GetDlgItem(IDCANCEL)->m_hWnd);
    TestSeams::ProcessEvents();
    const QImage unfocused = cb->grab().toImage();
    EXPECT_EQ(0u, host.lastFieldState & ODS_FOCUS);
    EXPECT_EQ(0, HighlightPixels(unfocused));

    // The focus given by the program, the cues hidden.
    ::SetFocus(h);
    TestSeams::ProcessEvents();
    const QImage hidden = cb->grab().toImage();
    EXPECT_GT(HighlightPixels(hidden), 100) << "the item on the highlight";
    EXPECT_GT(Differing(unfocused, hidden), 100);
    if (c.ownerDrawn) {
      EXPECT_EQ(UINT(ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS | ODS_NOFOCUSRECT), host.lastFieldState);
    }
    // Alt shows the cues on the control that has the focus.
    TestSeams::PressKey(h, VK_MENU);
    TestSeams::ProcessEvents();
    if (c.ownerDrawn) {
      EXPECT_EQ(UINT(ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS), host.lastFieldState) << "after Alt";
    } else {
      EXPECT_GT(Differing(hidden, cb->grab().toImage()), 0) << "the focus rectangle after Alt";
    }
    host.SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS));

    // Tab from the button before it.
    ::SetFocus(host.GetDlgItem(IDCANCEL)->m_hWnd);
    TestSeams::ProcessEvents();
    TestSeams::PressKey(::GetFocus(), VK_TAB);
    TestSeams::ProcessEvents();
    ASSERT_EQ(h, ::GetFocus());
    const QImage tab = cb->grab().toImage();
    EXPECT_GT(Differing(unfocused, tab), 100);
    if (c.ownerDrawn) {
      EXPECT_EQ(UINT(ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS), host.lastFieldState);
    } else {
      EXPECT_GT(Differing(hidden, tab), 0) << "the focus rectangle";
    }
    ::DestroyWindow(h);
    TestSeams::ProcessEvents();
  }
}

}  // namespace

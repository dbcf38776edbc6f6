// Tests of the focus cues of buttons, check boxes, tab strips and list
// views: hidden in a window until the keyboard is used there (Tab, an arrow
// key, Alt), then a dotted rectangle inside the focused push button, around
// the label of a check box or radio button or of the selected tab, around
// the focused row of a list; a mouse click alone shows none. Each top-level
// window keeps its own state; a window opened right after a key starts with
// its cues shown. Owner-drawn buttons get ODS_FOCUS, with ODS_NOFOCUSRECT
// while the cues are hidden. A list's selection shows in the highlight
// colour while it has the focus, else in the button face colour
// (LVS_SHOWSELALWAYS) or not at all.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ScratchDir.h"
#include "ids.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kOwnerDrawnId = 1050;

// The dialog of the notification fixture; OK and Cancel keep it open, and
// an owner-drawn button records the state each drawing was given.
class CCueDlg : public CDialog {
 public:
  CCueDlg() : CDialog(IDD_NOTIFY) {}
  std::vector<UINT> ownerStates;

 protected:
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDis) {
    if (nIDCtl == static_cast<int>(kOwnerDrawnId)) {
      ownerStates.push_back(lpDis->itemState);
      ::FillRect(lpDis->hDC, &lpDis->rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCueDlg, CDialog)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// The pixels that differ between two pictures of one control, inside the
// rectangle (the control's frame left out by the caller).
int Differing(const QImage& a, const QImage& b, const QRect& area) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return n;
}

class FocusCueTest : public ::testing::Test {
 protected:
  // A dialog of its own, opened from a window that was last clicked (the
  // way the cues start hidden).
  void SetUp() override {
    OpenAfter(false, &dlg);
    auto* pTab = static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB));
    pTab->InsertItem(0, "First");
    pTab->InsertItem(1, "Second");
    FillList(static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST)));
  }

  // Three rows, the second one selected and focused.
  static void FillList(CListCtrl* pList) {
    pList->InsertColumn(0, "Name", LVCFMT_LEFT, 60);
    pList->InsertColumn(1, "Value", LVCFMT_RIGHT, 50);
    for (int i = 0; i < 3; ++i) pList->InsertItem(i, ("row " + std::to_string(i)).c_str());
    pList->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  void TearDown() override {
    if (::IsWindow(dlg.m_hWnd)) dlg.DestroyWindow();
  }

  // Opens pDlg after a click (or a key press) in a window of the test's.
  void OpenAfter(bool bKey, CCueDlg* pDlg) {
    CDialog opener(IDD_KEYS);
    ASSERT_TRUE(opener.Create(IDD_KEYS, nullptr));
    opener.ShowWindow(SW_SHOW);
    TestSeams::ProcessEvents();
    HWND hEdit = opener.GetDlgItem(IDC_EDIT1)->m_hWnd;
    if (bKey) {
      TestSeams::PressKey(hEdit, 'A');
    } else {
      TestSeams::Click(hEdit);
    }
    ASSERT_TRUE(pDlg->Create(IDD_NOTIFY, nullptr));
    opener.DestroyWindow();
    pDlg->ShowWindow(SW_SHOW);
    TestSeams::ProcessEvents();
  }

  QImage Picture(CWnd* pWnd) {
    TestSeams::ProcessEvents();
    const std::string path = m_dir.file("grab" + std::to_string(++m_nGrabs) + ".png");
    EXPECT_TRUE(TestSeams::GrabWindowToPng(pWnd->m_hWnd, path.c_str()));
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
  }

  // The control as the screen shows it now, after the repaints its changes
  // asked for, is the control as a whole new drawing shows it.
  void ExpectScreenShowsDrawing(CWnd* pWnd) {
    TestSeams::ProcessEvents();
    const std::string path = m_dir.file("screen" + std::to_string(++m_nGrabs) + ".png");
    ASSERT_TRUE(TestSeams::GrabScreenToPng(path.c_str()));
    CRect r;
    pWnd->GetWindowRect(&r);
    const QImage shown = QImage(QString::fromStdString(path))
                             .convertToFormat(QImage::Format_RGB32)
                             .copy(QRect(r.left, r.top, r.Width(), r.Height()));
    const QImage drawn = Picture(pWnd);
    ASSERT_EQ(drawn.size(), shown.size());
    EXPECT_EQ(0, Differing(drawn, shown, drawn.rect())) << "pixels left from an earlier drawing";
  }

  // The focus goes to the tab stop before the control (by code, as a page
  // does), so that the control shows unfocused.
  void FocusBefore(CDialog& d, UINT nId) {
    ::SetFocus(::GetNextDlgTabItem(d.m_hWnd, d.GetDlgItem(nId)->m_hWnd, TRUE));
    TestSeams::ProcessEvents();
  }

  testutil::ScratchDir m_dir;
  int m_nGrabs = 0;
  CCueDlg dlg;
};

// Inside a push button (its frame, 2 pixels, left out); the whole of a check
// box or radio button.
QRect Inside(const QImage& picture, bool bPushButton) {
  return bPushButton ? picture.rect().adjusted(2, 2, -2, -2) : picture.rect();
}

struct Control {
  const char* name;
  UINT nId;
  bool bPushButton;
};
const Control kControls[] = {
    {"push button", IDC_APPLY, true},    {"default push button", IDOK, true}, {"check box", IDC_CHECK1, false},
    {"radio button", IDC_RADIO1, false}, {"tab strip", IDC_TAB, false},       {"list view", IDC_LIST, false},
};

// The colour of a pixel of a picture, as a COLORREF.
COLORREF ColourAt(const QImage& picture, QPoint pt) {
  const QRgb c = picture.pixel(pt);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

// A point inside a list row away from its text and its frame.
QPoint InRow(CListCtrl* pList, int nItem) {
  CRect r;
  pList->GetItemRect(nItem, &r, LVIR_BOUNDS);
  return QPoint(r.left + 1, r.CenterPoint().y);
}

TEST_F(FocusCueTest, TabShowsTheFocusOnTheControlItReaches) {
  for (const Control& c : kControls) {
    SCOPED_TRACE(c.name);
    CWnd* pCtl = dlg.GetDlgItem(c.nId);
    FocusBefore(dlg, c.nId);
    const QImage before = Picture(pCtl);
    TestSeams::PressKey(::GetFocus(), VK_TAB);
    ASSERT_EQ(pCtl->m_hWnd, ::GetFocus());
    const QImage after = Picture(pCtl);
    EXPECT_GT(Differing(before, after, Inside(before, c.bPushButton)), 0) << "no focus cue";
  }
}

// Tab onto each control and on: the screen keeps nothing of the cue that
// came or went; the tab strip's Right moves its cue with the selection.
TEST_F(FocusCueTest, TheScreenShowsTheCueWhereItIsNow) {
  for (const Control& c : kControls) {
    SCOPED_TRACE(c.name);
    CWnd* pWnd = dlg.GetDlgItem(c.nId);
    FocusBefore(dlg, c.nId);
    TestSeams::PressKey(::GetFocus(), VK_TAB);
    ASSERT_EQ(pWnd->m_hWnd, ::GetFocus());
    ExpectScreenShowsDrawing(pWnd);
    if (c.nId == IDC_TAB) {
      TestSeams::PressKey(pWnd->m_hWnd, VK_RIGHT);
      ExpectScreenShowsDrawing(pWnd);
    }
    TestSeams::PressKey(pWnd->m_hWnd, VK_TAB);
    ASSERT_NE(pWnd->m_hWnd, ::GetFocus());
    ExpectScreenShowsDrawing(pWnd);
  }
}

TEST_F(FocusCueTest, AClickFocusesTheControlWithoutACue) {
  for (const Control& c : kControls) {
    SCOPED_TRACE(c.name);
    if (c.nId == IDC_LIST || c.nId == IDC_TAB) continue;  // a click changes their look (below)
    auto* pCtl = static_cast<CButton*>(dlg.GetDlgItem(c.nId));
    FocusBefore(dlg, c.nId);
    const int nCheck = pCtl->GetCheck();
    const QImage before = Picture(pCtl);
    TestSeams::Click(pCtl->m_hWnd);
    ASSERT_EQ(pCtl->m_hWnd, ::GetFocus());
    pCtl->SetCheck(nCheck);  // the click's own change of the check mark
    const QImage after = Picture(pCtl);
    EXPECT_EQ(0, Differing(before, after, before.rect()));
  }
}

// A click into a list focuses it: its selection turns to the highlight
// colour, and no rectangle shows until the keyboard is used; then the
// focused row has its dotted rectangle, and the row's first pixel is dotted.
TEST_F(FocusCueTest, AListShowsItsSelectionByTheFocusAndItsRectangleByTheKeyboard) {
  auto* pList = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST));
  FocusBefore(dlg, IDC_LIST);
  const QImage unfocused = Picture(pList);
  EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), ColourAt(unfocused, InRow(pList, 1)));
  const QPoint inRow = InRow(pList, 1);
  TestSeams::ClickAt(pList->m_hWnd, POINT{inRow.x() + 20, inRow.y()});  // the selected row
  ASSERT_EQ(pList->m_hWnd, ::GetFocus());
  ASSERT_EQ(1, pList->GetNextItem(-1, LVNI_SELECTED));
  const QImage clicked = Picture(pList);
  EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), ColourAt(clicked, InRow(pList, 1)));
  CRect row;
  pList->GetItemRect(1, &row, LVIR_BOUNDS);
  EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), ColourAt(clicked, QPoint(row.left, row.top)));
  FocusBefore(dlg, IDC_LIST);
  TestSeams::PressKey(::GetFocus(), VK_TAB);
  ASSERT_EQ(pList->m_hWnd, ::GetFocus());
  const QImage tabbed = Picture(pList);
  EXPECT_NE(::GetSysColor(COLOR_HIGHLIGHT), ColourAt(tabbed, QPoint(row.left, row.top))) << "no focus rectangle";
  EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), ColourAt(tabbed, InRow(pList, 1)));
}

// Without LVS_SHOWSELALWAYS the selection shows only while the list has the
// focus; a list without a focused item shows the rectangle on its selected
// row, else on its first row, an empty one where its first row would be.
TEST_F(FocusCueTest, AListShowsItsSelectionOnlyWithTheFocusUnlessItShowsItAlways) {
  CListCtrl plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL,
                           CRect(10, 200, 200, 280), &dlg, 1051));
  FillList(&plain);
  TestSeams::PressKey(dlg.GetDlgItem(IDC_APPLY)->m_hWnd, VK_TAB);  // the keyboard in the window
  dlg.GetDlgItem(IDC_APPLY)->SetFocus();
  EXPECT_EQ(::GetSysColor(COLOR_WINDOW), ColourAt(Picture(&plain), InRow(&plain, 1)));
  plain.SetFocus();
  EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), ColourAt(Picture(&plain), InRow(&plain, 1)));
  // No item focused, then no item at all.
  plain.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  dlg.GetDlgItem(IDC_APPLY)->SetFocus();
  const QImage unfocused = Picture(&plain);
  plain.SetFocus();
  CRect first;
  plain.GetItemRect(0, &first, LVIR_BOUNDS);
  EXPECT_NE(ColourAt(unfocused, QPoint(first.left, first.top)),
            ColourAt(Picture(&plain), QPoint(first.left, first.top)))
      << "no rectangle on the first row";
  // A selected item without the focus: the rectangle is on its row, where
  // the keys go from.
  plain.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  CRect third;
  plain.GetItemRect(2, &third, LVIR_BOUNDS);
  const QImage selected = Picture(&plain);
  EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), ColourAt(selected, InRow(&plain, 2)));
  EXPECT_NE(::GetSysColor(COLOR_HIGHLIGHT), ColourAt(selected, QPoint(third.left, third.top))) << "no rectangle";
  EXPECT_EQ(ColourAt(unfocused, QPoint(first.left, first.top)), ColourAt(selected, QPoint(first.left, first.top)));
  plain.DeleteAllItems();
  dlg.GetDlgItem(IDC_APPLY)->SetFocus();
  const QImage empty = Picture(&plain);
  plain.SetFocus();
  EXPECT_GT(Differing(empty, Picture(&plain), empty.rect().adjusted(2, 2, -2, -2)), 0) << "no rectangle";
  plain.DestroyWindow();
}

// What the screen shows of a list after its focused item moved is what a
// whole new drawing of it shows: the rectangle leaves the old row in every
// column, whether the selection moves with the focus (a key) or not (a call),
// and the selection's colour follows the focus into and out of the list.
TEST_F(FocusCueTest, TheListsRectangleLeavesTheRowTheFocusLeavesInEveryColumn) {
  auto* pList = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST));
  pList->InsertColumn(2, "Unit", LVCFMT_LEFT, 50);
  FocusBefore(dlg, IDC_LIST);
  TestSeams::PressKey(::GetFocus(), VK_TAB);
  ASSERT_EQ(pList->m_hWnd, ::GetFocus());
  const struct {
    const char* name;
    std::function<void()> move;
  } kMoves[] = {
      {"Down", [&] { TestSeams::PressKey(pList->m_hWnd, VK_DOWN); }},
      {"focus set by a call", [&] { pList->SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED); }},
      {"Up", [&] { TestSeams::PressKey(pList->m_hWnd, VK_UP); }},
      {"Tab away", [&] { TestSeams::PressKey(pList->m_hWnd, VK_TAB); }},
      {"Shift+Tab back", [&] { TestSeams::PressKey(::GetFocus(), VK_TAB, MK_SHIFT); }},
  };
  for (const auto& m : kMoves) {
    SCOPED_TRACE(m.name);
    m.move();
    ExpectScreenShowsDrawing(pList);
  }
}

// The focus cue follows the focus: the control Tab left draws as before.
TEST_F(FocusCueTest, TheCueLeavesWithTheFocus) {
  CWnd* pApply = dlg.GetDlgItem(IDC_APPLY);
  FocusBefore(dlg, IDC_APPLY);
  const QImage unfocused = Picture(pApply);
  TestSeams::PressKey(::GetFocus(), VK_TAB);
  TestSeams::PressKey(::GetFocus(), VK_TAB);
  ASSERT_EQ(dlg.GetDlgItem(IDOK)->m_hWnd, ::GetFocus());
  EXPECT_EQ(0, Differing(unfocused, Picture(pApply), unfocused.rect()));
}

// An arrow key or Alt shows the cues too; so does Tab, whose cue stays when
// the mouse is used afterwards in the same window.
struct ShowingKey {
  const char* name;
  UINT nKey;
  UINT nClicked;  // focused by a click first
  UINT nShown;    // focused after the key
};
const ShowingKey kShowingKeys[] = {
    {"arrow", VK_RIGHT, IDC_APPLY, IDOK},
    {"Alt", VK_MENU, IDC_APPLY, IDC_APPLY},
};

TEST_F(FocusCueTest, AnArrowKeyOrAltShowsTheCue) {
  for (const ShowingKey& k : kShowingKeys) {
    SCOPED_TRACE(k.name);
    CCueDlg d;
    OpenAfter(false, &d);
    CWnd* pShown = d.GetDlgItem(k.nShown);
    TestSeams::Click(d.GetDlgItem(k.nClicked)->m_hWnd);
    const QImage before = Picture(pShown);
    TestSeams::PressKey(::GetFocus(), k.nKey);
    ASSERT_EQ(pShown->m_hWnd, ::GetFocus());
    const QImage after = Picture(pShown);
    if (k.nShown == k.nClicked) {
      EXPECT_GT(Differing(before, after, Inside(before, true)), 0) << "no focus cue";
    } else {
      FocusBefore(d, k.nShown);  // the same control unfocused, for comparison
      EXPECT_GT(Differing(Picture(pShown), after, Inside(after, true)), 0) << "no focus cue";
    }
    d.DestroyWindow();
  }
}

TEST_F(FocusCueTest, OnceShownTheCuesStayForTheWindowAndOnlyForIt) {
  CCueDlg other;
  OpenAfter(false, &other);
  // The keyboard in dlg.
  FocusBefore(dlg, IDC_APPLY);
  TestSeams::PressKey(::GetFocus(), VK_TAB);
  // A click in dlg on Cancel shows its cue now.
  CWnd* pCancel = dlg.GetDlgItem(IDCANCEL);
  const QImage cancelUnfocused = Picture(pCancel);
  TestSeams::Click(pCancel->m_hWnd);
  ASSERT_EQ(pCancel->m_hWnd, ::GetFocus());
  EXPECT_GT(Differing(cancelUnfocused, Picture(pCancel), Inside(cancelUnfocused, true)), 0);
  // The other window was not used by the keyboard: a click shows nothing.
  CWnd* pOtherCancel = other.GetDlgItem(IDCANCEL);
  const QImage otherUnfocused = Picture(pOtherCancel);
  TestSeams::Click(pOtherCancel->m_hWnd);
  ASSERT_EQ(pOtherCancel->m_hWnd, ::GetFocus());
  EXPECT_EQ(0, Differing(otherUnfocused, Picture(pOtherCancel), otherUnfocused.rect()));
  other.DestroyWindow();
}

// A window opened by the keyboard (Enter, Space on a button) shows its cues
// from the start; one opened by a click does not.
TEST_F(FocusCueTest, AWindowOpenedByAKeyStartsWithItsCuesShown) {
  for (bool bKey : {false, true}) {
    SCOPED_TRACE(bKey ? "opened after a key" : "opened after a click");
    CCueDlg d;
    OpenAfter(bKey, &d);
    CWnd* pApply = d.GetDlgItem(IDC_APPLY);
    FocusBefore(d, IDC_APPLY);
    const QImage before = Picture(pApply);
    pApply->SetFocus();
    const int n = Differing(before, Picture(pApply), Inside(before, true));
    if (bKey) {
      EXPECT_GT(n, 0);
    } else {
      EXPECT_EQ(0, n);
    }
    d.DestroyWindow();
  }
}

// The state is the window's, as WM_QUERYUISTATE tells it on any of its
// controls; WM_CHANGEUISTATE sent to a control hides the cues again.
TEST_F(FocusCueTest, TheStateIsAskedAndChangedThroughTheUiStateMessages) {
  CWnd* pApply = dlg.GetDlgItem(IDC_APPLY);
  EXPECT_EQ(static_cast<LRESULT>(UISF_HIDEFOCUS), pApply->SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS);
  FocusBefore(dlg, IDC_APPLY);
  const QImage unfocused = Picture(pApply);
  TestSeams::PressKey(::GetFocus(), VK_TAB);
  ASSERT_EQ(pApply->m_hWnd, ::GetFocus());
  for (UINT nId : {IDC_APPLY, IDC_EDIT1})
    EXPECT_EQ(0, dlg.GetDlgItem(nId)->SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS);
  EXPECT_EQ(0, dlg.SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS);
  EXPECT_GT(Differing(unfocused, Picture(pApply), Inside(unfocused, true)), 0);
  dlg.GetDlgItem(IDC_CHECK1)->SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS));
  EXPECT_EQ(static_cast<LRESULT>(UISF_HIDEFOCUS), dlg.SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS);
  EXPECT_EQ(0, Differing(unfocused, Picture(pApply), unfocused.rect()));
}

TEST_F(FocusCueTest, AnOwnerDrawnButtonIsToldToHideTheFocusRectangleUntilTheKeyboardIsUsed) {
  CButton owner;
  ASSERT_TRUE(owner.Create("Own", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, CRect(10, 200, 80, 224), &dlg,
                           kOwnerDrawnId));
  // A click focuses it: the owner draws the focus, without the rectangle.
  TestSeams::Click(owner.m_hWnd);
  ASSERT_EQ(owner.m_hWnd, ::GetFocus());
  dlg.ownerStates.clear();
  Picture(&owner);
  ASSERT_FALSE(dlg.ownerStates.empty());
  EXPECT_EQ(static_cast<UINT>(ODS_FOCUS | ODS_NOFOCUSRECT), dlg.ownerStates.back() & (ODS_FOCUS | ODS_NOFOCUSRECT));
  // Tab away and back: the rectangle is asked for.
  TestSeams::PressKey(owner.m_hWnd, VK_TAB);
  TestSeams::PressKey(::GetFocus(), VK_TAB, MK_SHIFT);
  ASSERT_EQ(owner.m_hWnd, ::GetFocus());
  dlg.ownerStates.clear();
  Picture(&owner);
  ASSERT_FALSE(dlg.ownerStates.empty());
  EXPECT_EQ(static_cast<UINT>(ODS_FOCUS), dlg.ownerStates.back() & (ODS_FOCUS | ODS_NOFOCUSRECT));
  // Unfocused: neither.
  dlg.GetDlgItem(IDC_EDIT1)->SetFocus();
  dlg.ownerStates.clear();
  Picture(&owner);
  ASSERT_FALSE(dlg.ownerStates.empty());
  EXPECT_EQ(0u, dlg.ownerStates.back() & ODS_FOCUS);
}

}  // namespace

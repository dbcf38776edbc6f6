// Tests of the notification rules of the window layer: which calls notify
// the parent and which do not, the order of focus and click notifications,
// reflection to the control's own object, and a window destroyed from inside
// its own notification.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CNotifyDlg : public CDialog {
 public:
  CNotifyDlg() : CDialog(IDD_NOTIFY) {}
  std::vector<std::string> events;
  bool refuseTabChange = false;  // TCN_SELCHANGING answers TRUE

 protected:
  void OnEditChange() { events.push_back("EN_CHANGE"); }
  void OnEditKillFocus() { events.push_back("EN_KILLFOCUS"); }
  void OnApply() { events.push_back("BN_CLICKED apply"); }
  void OnCheck() { events.push_back("BN_CLICKED check"); }
  void OnComboChange() { events.push_back("CBN_SELCHANGE"); }
  void OnListChanged(NMHDR* pNMHDR, LRESULT*) {
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    events.push_back("LVN_ITEMCHANGED " + std::to_string(nm->iItem) + " " + std::to_string(nm->uOldState) + "->" +
                     std::to_string(nm->uNewState));
  }
  void OnTabChange(NMHDR*, LRESULT*) { events.push_back("TCN_SELCHANGE"); }
  void OnTabChanging(NMHDR*, LRESULT* pResult) {
    events.push_back("TCN_SELCHANGING");
    *pResult = refuseTabChange ? TRUE : FALSE;
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifyDlg, CDialog)
ON_EN_CHANGE(IDC_EDIT1, &CNotifyDlg::OnEditChange)
ON_EN_KILLFOCUS(IDC_EDIT1, &CNotifyDlg::OnEditKillFocus)
ON_BN_CLICKED(IDC_APPLY, &CNotifyDlg::OnApply)
ON_BN_CLICKED(IDC_CHECK1, &CNotifyDlg::OnCheck)
ON_CBN_SELCHANGE(IDC_COMBO1, &CNotifyDlg::OnComboChange)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, &CNotifyDlg::OnListChanged)
ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, &CNotifyDlg::OnTabChange)
ON_NOTIFY(TCN_SELCHANGING, IDC_TAB, &CNotifyDlg::OnTabChanging)
END_MESSAGE_MAP()

class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dlg.Create(IDD_NOTIFY, nullptr));
    dlg.ShowWindow(SW_SHOW);
    TestSeams::ProcessEvents();
    dlg.events.clear();
  }
  void TearDown() override { dlg.DestroyWindow(); }
  // The dialog's list with nRows rows, the first focused and selected,
  // holding the focus.
  CListCtrl* FocusedList(int nRows) {
    auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST));
    list->InsertColumn(0, "Name", LVCFMT_LEFT, 60);
    for (int i = 0; i < nRows; ++i) list->InsertItem(i, ("row " + std::to_string(i)).c_str());
    list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->SetFocus();
    return list;
  }
  CNotifyDlg dlg;
};

TEST_F(NotificationTest, ProgrammaticChangesOfSelectionCheckAndTabsNotifyNothing) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COMBO1));
  combo->AddString("a");
  combo->AddString("b");
  combo->SetCurSel(1);
  static_cast<CButton*>(dlg.GetDlgItem(IDC_CHECK1))->SetCheck(BST_CHECKED);
  auto* tab = static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB));
  tab->InsertItem(0, "First");
  tab->InsertItem(1, "Second");
  tab->SetCurSel(1);
  TestSeams::ProcessEvents();
  EXPECT_TRUE(dlg.events.empty());
  EXPECT_EQ(1, combo->GetCurSel());
  EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_CHECK1));
  EXPECT_EQ(1, tab->GetCurSel());
}

TEST_F(NotificationTest, SetWindowTextOnAnEditSendsEnChange) {
  dlg.SetDlgItemText(IDC_EDIT1, "12.5");
  ASSERT_EQ(1u, dlg.events.size());
  EXPECT_EQ("EN_CHANGE", dlg.events[0]);
  CString text;
  dlg.GetDlgItemText(IDC_EDIT1, text);
  EXPECT_STREQ("12.5", text);
}

TEST_F(NotificationTest, SetItemStateSendsItemChangedForOldAndNewSelection) {
  auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST));
  list->InsertColumn(0, "Name", LVCFMT_LEFT, 60);
  list->InsertColumn(1, "Value", LVCFMT_RIGHT, 50);
  list->InsertItem(0, "first");
  list->InsertItem(1, "second");
  list->SetItemText(1, 1, "2");
  dlg.events.clear();
  list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  std::vector<std::string> expected = {"LVN_ITEMCHANGED 0 0->2", "LVN_ITEMCHANGED 0 2->0", "LVN_ITEMCHANGED 1 0->3"};
  EXPECT_EQ(expected, dlg.events);
  EXPECT_EQ(1, list->GetNextItem(-1, LVNI_SELECTED));
  EXPECT_EQ(1u, list->GetSelectedCount());
  EXPECT_STREQ("2", list->GetItemText(1, 1));
}

TEST_F(NotificationTest, UsersChangesNotify) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COMBO1));
  combo->AddString("a");
  combo->AddString("b");
  combo->SetCurSel(0);
  combo->SetFocus();
  dlg.events.clear();
  TestSeams::PressKey(combo->m_hWnd, VK_DOWN);
  TestSeams::Click(dlg.GetDlgItem(IDC_CHECK1)->m_hWnd);
  auto* tab = static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB));
  tab->InsertItem(0, "First");
  tab->InsertItem(1, "Second");
  RECT r;
  tab->GetItemRect(1, &r);
  TestSeams::ClickAt(tab->m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  std::vector<std::string> expected = {"CBN_SELCHANGE", "BN_CLICKED check", "TCN_SELCHANGING", "TCN_SELCHANGE"};
  EXPECT_EQ(expected, dlg.events);
  EXPECT_EQ(1, combo->GetCurSel());
  EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_CHECK1));
  EXPECT_EQ(1, tab->GetCurSel());
}

// A focused tab strip moves with Left, Right, Home and End, without wrapping
// at either end; each move asks TCN_SELCHANGING first, and a TRUE answer
// keeps the tab.
TEST_F(NotificationTest, TheKeysOfAFocusedTabStripPickATabAsAClickDoes) {
  auto* tab = static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB));
  for (const char* name : {"First", "Second", "Third"}) tab->InsertItem(tab->GetItemCount(), name);
  tab->SetFocus();
  struct Move {
    UINT nKey;
    int nTab;  // selected after the key
    bool bMoves;
  };
  const Move kMoves[] = {{VK_RIGHT, 1, true}, {VK_RIGHT, 2, true}, {VK_RIGHT, 2, false}, {VK_HOME, 0, true},
                         {VK_LEFT, 0, false}, {VK_END, 2, true},   {VK_LEFT, 1, true},   {VK_END, 2, true}};
  for (const Move& m : kMoves) {
    SCOPED_TRACE(std::to_string(m.nKey) + " to " + std::to_string(m.nTab));
    dlg.events.clear();
    TestSeams::PressKey(tab->m_hWnd, m.nKey);
    EXPECT_EQ(m.nTab, tab->GetCurSel());
    EXPECT_EQ(tab->m_hWnd, ::GetFocus());
    const std::vector<std::string> expected =
        m.bMoves ? std::vector<std::string>{"TCN_SELCHANGING", "TCN_SELCHANGE"} : std::vector<std::string>{};
    EXPECT_EQ(expected, dlg.events);
  }
  dlg.refuseTabChange = true;
  dlg.events.clear();
  TestSeams::PressKey(tab->m_hWnd, VK_HOME);
  EXPECT_EQ(2, tab->GetCurSel());
  EXPECT_EQ(std::vector<std::string>{"TCN_SELCHANGING"}, dlg.events);
}

// A focused list moves its focused and selected item with the arrow, Home,
// End and page keys; each item whose state changes is reported once. Page
// Down goes to the last row shown whole, then a page further; Page Up to
// the first row shown, then a page back.
TEST_F(NotificationTest, TheKeysOfAFocusedListMoveItsSelectionAndReportEachItemOnce) {
  CListCtrl* list = FocusedList(30);
  const int n = list->GetCountPerPage() - 1;  // a page's step
  ASSERT_GT(n, 0);
  ASSERT_LT(3 * n, 29);
  struct Move {
    UINT nKey;
    int nItem;  // focused and selected after the key
  };
  const Move kMoves[] = {{VK_DOWN, 1},  {VK_DOWN, 2},  {VK_UP, 1},       {VK_END, 29},         {VK_DOWN, 29},
                         {VK_HOME, 0},  {VK_NEXT, n},  {VK_NEXT, 2 * n}, {VK_DOWN, 2 * n + 1}, {VK_PRIOR, n + 1},
                         {VK_PRIOR, 1}, {VK_PRIOR, 0}, {VK_END, 29},     {VK_NEXT, 29},        {VK_PRIOR, 29 - n}};
  int nWas = 0;
  for (const Move& m : kMoves) {
    SCOPED_TRACE(testing::Message() << m.nKey << " to " << m.nItem);
    dlg.events.clear();
    TestSeams::PressKey(list->m_hWnd, m.nKey);
    const int nNow = list->GetNextItem(-1, LVNI_FOCUSED);
    EXPECT_EQ(m.nItem, nNow);
    EXPECT_EQ(nNow, list->GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(1u, list->GetSelectedCount());
    std::vector<std::string> expected;
    if (nNow != nWas) {
      expected = {"LVN_ITEMCHANGED " + std::to_string(nWas) + " 3->0",
                  "LVN_ITEMCHANGED " + std::to_string(nNow) + " 0->3"};
    }
    EXPECT_EQ(expected, dlg.events);
    nWas = nNow;
  }
}

// A list that no item has the focus of keeps none when Tab brings the focus
// (nothing is reported). The first key then goes from the selected item;
// with none selected, Down, Up and Home pick the first item, End the last,
// Page Down one a page below the first.
TEST_F(NotificationTest, InAListWithoutAFocusedItemTheFirstKeyGoesFromTheSelectedItemOrTheTop) {
  const struct {
    int nSelected;  // before the key, not focused; -1 none
    UINT nKey;
    int nItem;  // focused and selected after it; -1 a page below the first
  } kKeys[] = {{-1, VK_DOWN, 0}, {-1, VK_UP, 0}, {-1, VK_HOME, 0}, {-1, VK_END, 19}, {-1, VK_NEXT, -1},
               {2, VK_DOWN, 3},  {2, VK_UP, 1},  {2, VK_HOME, 0},  {2, VK_END, 19}};
  auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST));
  list->InsertColumn(0, "Name", LVCFMT_LEFT, 60);
  for (int i = 0; i < 20; ++i) list->InsertItem(i, ("row " + std::to_string(i)).c_str());
  for (auto k : kKeys) {
    SCOPED_TRACE(testing::Message() << "selected " << k.nSelected << ", key " << k.nKey);
    list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (k.nSelected >= 0) list->SetItemState(k.nSelected, LVIS_SELECTED, LVIS_SELECTED);
    ::SetFocus(::GetNextDlgTabItem(dlg.m_hWnd, list->m_hWnd, TRUE));
    dlg.events.clear();
    TestSeams::PressKey(::GetFocus(), VK_TAB);
    ASSERT_EQ(list->m_hWnd, ::GetFocus());
    EXPECT_EQ(-1, list->GetNextItem(-1, LVNI_FOCUSED));
    EXPECT_EQ(std::vector<std::string>(), dlg.events);
    TestSeams::PressKey(list->m_hWnd, k.nKey);
    if (k.nItem < 0) {
      k.nItem = list->GetNextItem(-1, LVNI_FOCUSED);
      EXPECT_GT(k.nItem, 1);
      EXPECT_LT(k.nItem, 19);
    }
    EXPECT_EQ(k.nItem, list->GetNextItem(-1, LVNI_FOCUSED));
    EXPECT_EQ(k.nItem, list->GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(1u, list->GetSelectedCount());
    std::vector<std::string> expected;
    if (k.nSelected >= 0) expected.push_back("LVN_ITEMCHANGED " + std::to_string(k.nSelected) + " 2->0");
    expected.push_back("LVN_ITEMCHANGED " + std::to_string(k.nItem) + " 0->3");
    EXPECT_EQ(expected, dlg.events);
  }
}

// A click on another row reports the old row once and the new one once.
TEST_F(NotificationTest, AClickOnAListRowReportsEachItemOnce) {
  CListCtrl* list = FocusedList(5);
  dlg.events.clear();
  RECT r;
  list->GetItemRect(2, &r, LVIR_LABEL);
  TestSeams::ClickAt(list->m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  const std::vector<std::string> expected = {"LVN_ITEMCHANGED 0 3->0", "LVN_ITEMCHANGED 2 0->3"};
  EXPECT_EQ(expected, dlg.events);
}

TEST_F(NotificationTest, KillFocusOfTheEditComesBeforeTheClickOfTheButton) {
  dlg.GetDlgItem(IDC_EDIT1)->SetFocus();
  dlg.events.clear();
  TestSeams::Click(dlg.GetDlgItem(IDC_APPLY)->m_hWnd);
  std::vector<std::string> expected = {"EN_KILLFOCUS", "BN_CLICKED apply"};
  EXPECT_EQ(expected, dlg.events);
  EXPECT_EQ(dlg.GetDlgItem(IDC_APPLY)->m_hWnd, ::GetFocus());
}

TEST_F(NotificationTest, AutoRadioButtonsUncheckTheirGroup) {
  TestSeams::Click(dlg.GetDlgItem(IDC_RADIO1)->m_hWnd);
  TestSeams::Click(dlg.GetDlgItem(IDC_RADIO2)->m_hWnd);
  EXPECT_EQ(BST_UNCHECKED, dlg.IsDlgButtonChecked(IDC_RADIO1));
  EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_RADIO2));
}

// A control class that handles its own notification (reflection): the
// parent does not see it.
class CReflectingButton : public CButton {
 public:
  int clicks = 0;

 protected:
  void OnClicked() { ++clicks; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectingButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, &CReflectingButton::OnClicked)
END_MESSAGE_MAP()

TEST_F(NotificationTest, ReflectedNotificationStaysWithTheControl) {
  CReflectingButton button;
  ASSERT_TRUE(button.SubclassDlgItem(IDC_APPLY, &dlg));
  button.SetFocus();
  dlg.events.clear();
  TestSeams::Click(button.m_hWnd);
  EXPECT_EQ(1, button.clicks);
  EXPECT_TRUE(dlg.events.empty());
  EXPECT_EQ(&button, CWnd::FromHandlePermanent(button.m_hWnd));
  button.UnsubclassWindow();
}

// A parent that rebuilds its toolbar from the toolbar's own click.
class CRebuildingWnd : public CWnd {
 public:
  CToolBarCtrl* toolbar = nullptr;
  int rebuilds = 0;
  void Build() {
    delete toolbar;
    toolbar = new CToolBarCtrl;
    CRect r(0, 0, 0, 0);
    toolbar->Create(WS_CHILD | WS_VISIBLE, r, this, 0);
    TBBUTTON b = {};
    b.idCommand = 77;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = TBSTYLE_BUTTON;
    b.iString = -1;
    b.iBitmap = -1;
    toolbar->AddButtons(1, &b);
    toolbar->AutoSize();
  }
  ~CRebuildingWnd() override { delete toolbar; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == 77) {
      ++rebuilds;
      Build();
      return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
  }
};

TEST(ToolBarRebuild, DestroyingTheToolbarFromItsOwnClickDoesNotCrash) {
  CRebuildingWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
  w.Build();
  HWND first = w.toolbar->m_hWnd;
  RECT r;
  w.toolbar->GetItemRect(0, &r);
  TestSeams::ClickAt(first, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  TestSeams::ProcessEvents();
  EXPECT_EQ(1, w.rebuilds);
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_TRUE(::IsWindow(w.toolbar->m_hWnd));
  w.DestroyWindow();
}

}  // namespace

// The focus on the results page's graph tabs and device list and on the
// conductivity dialog's lists, in the program's start language: Tab shows
// it (the grabs before and after differ; the device list's selected meter
// turns from the button face colour to the highlight colour), and Right on
// the focused graph tabs shows the next graph. Pictures go to build/shots/.
#include "ProgramHarness.h"

namespace program {
namespace {

class ListTabFocusTest : public ProgramTest {
 protected:
  ShotPicture Picture(CWnd* pWnd, const std::string& what) {
    return ShotPictureOf(*pWnd, std::string("listtab_") + what + "_" + StartLanguage());
  }

  // The control of the dialog shows unfocused, then focused by Tab from the
  // tab stop before it, with the window's cues hidden first; the two
  // pictures go to *pUnfocused and *pFocused.
  void ExpectTabShowsFocus(CWnd& dlg, UINT nId, const std::string& what, ShotPicture* pUnfocused = nullptr,
                           ShotPicture* pFocused = nullptr) {
    SCOPED_TRACE(what);
    dlg.SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS));
    CWnd* pCtl = dlg.GetDlgItem(nId);
    ASSERT_TRUE(pCtl != nullptr && pCtl->IsWindowVisible());
    ::SetFocus(::GetNextDlgTabItem(dlg.m_hWnd, pCtl->m_hWnd, TRUE));
    const ShotPicture unfocused = Picture(pCtl, what + "_unfocused");
    TestSeams::PressKey(::GetFocus(), VK_TAB);
    ASSERT_EQ(pCtl->m_hWnd, ::GetFocus());
    const ShotPicture focused = Picture(pCtl, what + "_tab");
    EXPECT_GE(DifferingPixels(unfocused, focused), kVisibleCuePixels) << "no focus cue";
    if (pUnfocused != nullptr) *pUnfocused = unfocused;
    if (pFocused != nullptr) *pFocused = focused;
  }

  // The same for a list that shows its selection always: its selected row
  // in the button face colour, with the focus in the highlight colour.
  void ExpectListTabShowsFocus(CWnd& dlg, UINT nId, const std::string& what) {
    ShotPicture unfocused;
    ShotPicture focused;
    ExpectTabShowsFocus(dlg, nId, what, &unfocused, &focused);
    auto* pList = static_cast<CListCtrl*>(dlg.GetDlgItem(nId));
    CRect row;
    ASSERT_TRUE(pList->GetItemRect(pList->GetNextItem(-1, LVNI_SELECTED), &row, LVIR_BOUNDS));
    ASSERT_FALSE(focused.pixels.empty());
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), unfocused.At(row.left + 1, row.CenterPoint().y)) << what;
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), focused.At(row.left + 1, row.CenterPoint().y)) << what;
  }
};

TEST_F(ListTabFocusTest, TabShowsTheFocusOnTheGraphTabsAndTheDeviceListAndRightShowsTheNextGraph) {
  SizeWaterCaseAndSelect();
  CPageResults& page = Main().m_PageResults;
  ExpectListTabShowsFocus(page, IDC_LIST, "device_list");
  ExpectTabShowsFocus(page, IDC_GRAPH_TAB, "graph_tabs");
  TestSeams::PressKey(page.m_GraphTab.m_hWnd, VK_HOME);  // an earlier case may have left another graph
  ASSERT_EQ(0, page.m_GraphTab.GetCurSel());
  const ShotPicture first = Picture(&page.m_GraphView, "graph_0");
  TestSeams::PressKey(page.m_GraphTab.m_hWnd, VK_RIGHT);
  EXPECT_EQ(1, page.m_GraphTab.GetCurSel());
  EXPECT_EQ(page.m_GraphTab.m_hWnd, ::GetFocus());
  EXPECT_GT(DifferingPixels(first, Picture(&page.m_GraphView, "graph_1")), 0) << "the graph did not change";
  Shot(Main(), std::string("listtab_results_") + StartLanguage());
  TestSeams::PressKey(page.m_GraphTab.m_hWnd, VK_HOME);
  EXPECT_EQ(0, page.m_GraphTab.GetCurSel());
  EXPECT_EQ(0, DifferingPixels(first, Picture(&page.m_GraphView, "graph_0_again")));
}

// A new sizing lists the meters with none chosen: Tab into the list
// chooses none, and Down then chooses the first meter, as Up goes back to it
// from the second.
TEST_F(ListTabFocusTest, DownInTheNewDeviceListChoosesTheFirstMeter) {
  EnterWaterCase();
  ClickToolBar(101);
  CPageResults& page = Main().m_PageResults;
  ASSERT_GT(page.m_DeviceList.GetItemCount(), 2);
  ASSERT_EQ(-1, page.m_DeviceList.GetNextItem(-1, LVNI_SELECTED));
  ::SetFocus(::GetNextDlgTabItem(page.m_hWnd, page.m_DeviceList.m_hWnd, TRUE));
  TestSeams::PressKey(::GetFocus(), VK_TAB);
  ASSERT_EQ(page.m_DeviceList.m_hWnd, ::GetFocus());
  EXPECT_EQ(-1, g_ResultData.m_nSelectedItem);
  TestSeams::PressKey(page.m_DeviceList.m_hWnd, VK_DOWN);
  EXPECT_EQ(0, page.m_DeviceList.GetNextItem(-1, LVNI_SELECTED));
  const int nFirst = g_ResultData.m_nSelectedItem;
  EXPECT_GE(nFirst, 0);
  TestSeams::PressKey(page.m_DeviceList.m_hWnd, VK_DOWN);
  EXPECT_EQ(1, page.m_DeviceList.GetNextItem(-1, LVNI_SELECTED));
  EXPECT_NE(nFirst, g_ResultData.m_nSelectedItem);
  TestSeams::PressKey(page.m_DeviceList.m_hWnd, VK_UP);
  EXPECT_EQ(0, page.m_DeviceList.GetNextItem(-1, LVNI_SELECTED));
  EXPECT_EQ(nFirst, g_ResultData.m_nSelectedItem);
  Shot(Main(), std::string("listtab_first_meter_") + StartLanguage());
}

TEST_F(ListTabFocusTest, TabShowsTheFocusOnTheConductivityLists) {
  bool bRan = false;
  g_nestedDialog = [&](CWnd* pDlg) {
    bRan = true;
    ExpectListTabShowsFocus(*pDlg, IDC_LIST, "conductivity_list");
    ExpectTabShowsFocus(*pDlg, IDC_ENTRY_LIST, "conductivity_entries");
    Shot(*pDlg, std::string("listtab_conductivity_") + StartLanguage());
    pDlg->SendMessage(WM_CLOSE);
  };
  Command(ID_UTILITIES_CONDUCTIVITY_DATABASE);
  g_nestedDialog = nullptr;
  EXPECT_TRUE(bRan);
}

}  // namespace
}  // namespace program

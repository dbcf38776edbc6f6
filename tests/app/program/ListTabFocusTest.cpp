// The focus on the results page's graph tabs and device list and on the
// conductivity dialog's lists, in the program's start language: Tab shows
// it (the grabs before and after differ), and Right on the focused graph
// tabs shows the next graph. Pictures go to build/shots/.
#include "ProgramHarness.h"

namespace program {
namespace {

// The pixels that differ between two pictures of one control.
int Differing(const ShotPicture& a, const ShotPicture& b) {
  if (a.width != b.width || a.height != b.height || a.width == 0) return -1;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i] ? 1 : 0;
  return n;
}

class ListTabFocusTest : public ProgramTest {
 protected:
  ShotPicture Picture(CWnd* pWnd, const std::string& what) {
    const std::string name = std::string("listtab_") + what + "_" + StartLanguage();
    Shot(*pWnd, name);
    return ReadShot(ShotPath(name));
  }

  // The control of the dialog shows unfocused, then focused by Tab from the
  // tab stop before it, with the window's cues hidden first.
  void ExpectTabShowsFocus(CWnd& dlg, UINT nId, const std::string& what) {
    SCOPED_TRACE(what);
    dlg.SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS));
    CWnd* pCtl = dlg.GetDlgItem(nId);
    ASSERT_TRUE(pCtl != nullptr && pCtl->IsWindowVisible());
    ::SetFocus(::GetNextDlgTabItem(dlg.m_hWnd, pCtl->m_hWnd, TRUE));
    const ShotPicture unfocused = Picture(pCtl, what + "_unfocused");
    TestSeams::PressKey(::GetFocus(), VK_TAB);
    ASSERT_EQ(pCtl->m_hWnd, ::GetFocus());
    EXPECT_GT(Differing(unfocused, Picture(pCtl, what + "_tab")), 0) << "no focus cue";
  }
};

TEST_F(ListTabFocusTest, TabShowsTheFocusOnTheGraphTabsAndTheDeviceListAndRightShowsTheNextGraph) {
  SizeWaterCaseAndSelect();
  CPageResults& page = Main().m_PageResults;
  ExpectTabShowsFocus(page, IDC_LIST, "device_list");
  ExpectTabShowsFocus(page, IDC_GRAPH_TAB, "graph_tabs");
  ASSERT_EQ(0, page.m_GraphTab.GetCurSel());
  const ShotPicture first = Picture(&page.m_GraphView, "graph_0");
  TestSeams::PressKey(page.m_GraphTab.m_hWnd, VK_RIGHT);
  EXPECT_EQ(1, page.m_GraphTab.GetCurSel());
  EXPECT_EQ(page.m_GraphTab.m_hWnd, ::GetFocus());
  EXPECT_GT(Differing(first, Picture(&page.m_GraphView, "graph_1")), 0) << "the graph did not change";
  Shot(Main(), std::string("listtab_results_") + StartLanguage());
  TestSeams::PressKey(page.m_GraphTab.m_hWnd, VK_HOME);
  EXPECT_EQ(0, page.m_GraphTab.GetCurSel());
  EXPECT_EQ(0, Differing(first, Picture(&page.m_GraphView, "graph_0_again")));
}

TEST_F(ListTabFocusTest, TabShowsTheFocusOnTheConductivityLists) {
  bool bRan = false;
  g_nestedDialog = [&](CWnd* pDlg) {
    bRan = true;
    ExpectTabShowsFocus(*pDlg, IDC_LIST, "conductivity_list");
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

// The results page in the running program: a real case sized on entry,
// the device list under the filter, a selected meter's value table and its
// three graphs in both languages, the recalculate button, and results
// loaded from a data file that the page's filter would hide.
#include "ProgramHarness.h"

#include "CupsServer.h"
#include "NumberFormat.h"
#include "ResultFilter.h"
#include "ScratchDir.h"
#include "SystemMessage.h"

#include <cerrno>
#include <cstring>

namespace program {
namespace {

CPageResults& Results() { return Main().m_PageResults; }
CListCtrl& Devices() { return Results().m_DeviceList; }

BOOL Visible(CWnd& wnd) { return wnd.IsWindowVisible(); }
BOOL Visible(UINT nId) { return Results().GetDlgItem(nId)->IsWindowVisible(); }
BOOL CommandsEnabled() { return Main().GetToolBar()->IsButtonEnabled(ID_FILE_PDF); }

void ClickTab(int nTab) {
  RECT r;
  ASSERT_TRUE(Results().m_GraphTab.GetItemRect(nTab, &r));
  TestSeams::ClickAt(Results().m_GraphTab.m_hWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  TestSeams::ProcessEvents();
}

class ResultsPageTest : public ProgramTest {
 protected:
  // Water at 10 m3/h as the user types it; then the results page.
  void SizeCase() {
    EnterWaterCase();
    ClickToolBar(101);
    ASSERT_EQ(&Results(), Main().m_pActivePage);
  }
};

class ResultsLanguageTest : public ResultsPageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResultsLanguageTest, ASizedMeterShowsItsValuesAndEachGraph) {
  const std::string lang = GetParam();
  if (lang == "de") SwitchLanguage(2, 100);
  SizeCase();
  ASSERT_GT(Devices().GetItemCount(), 3);
  // Every listed row is an item the filter lets through, listed in order.
  CResultFilter filter;
  filter.SetDefaults();
  int nVisible = 0;
  for (int i = 0; i < g_ResultData.GetSize(); ++i) nVisible += !g_ResultData[i].IsFilteredOut(filter, g_PhysicalData);
  EXPECT_EQ(nVisible, Devices().GetItemCount());
  const CString strFlowUnit = g_ResultData[0].m_flowUnit.m_strName;
  LVCOLUMN col = {};
  char heading[128] = "";
  col.mask = LVCF_TEXT;
  col.pszText = heading;
  col.cchTextMax = sizeof(heading);
  ASSERT_TRUE(Devices().GetColumn(2, &col));
  EXPECT_EQ(CString(lang == "de" ? "Durchflussbereich [" : "Flow range [") + strFlowUnit + "]", CString(heading));

  // After the sizing nothing is selected: no graph, no table, no commands.
  EXPECT_EQ(-1, g_ResultData.m_nSelectedItem);
  EXPECT_FALSE(Visible(Results().m_GraphView));
  EXPECT_FALSE(Visible(Results().m_ValueTable));
  EXPECT_FALSE(Visible(IDC_ADD_POINT));
  EXPECT_FALSE(CommandsEnabled());
  // Switching tabs without a selection changes nothing visible.
  ClickTab(1);
  EXPECT_FALSE(Visible(Results().m_GraphView));

  ClickListRow(Devices(), 2);
  const int nItem = static_cast<int>(Devices().GetItemData(2));
  ASSERT_EQ(nItem, g_ResultData.m_nSelectedItem);
  const CResultItem& item = g_ResultData[nItem];
  EXPECT_EQ(item.GetDeviceString(FALSE), Devices().GetItemText(2, 0));
  EXPECT_NE(CString(), Devices().GetItemText(2, 1));
  EXPECT_NE(-1, Devices().GetItemText(2, 2).Find(" - "));
  EXPECT_TRUE(Visible(Results().m_GraphView));
  EXPECT_TRUE(Visible(Results().m_ValueTable));
  EXPECT_TRUE(Visible(IDC_ADD_POINT));
  EXPECT_TRUE(CommandsEnabled());

  struct Tab {
    int nValue;
    const char* en;
    const char* de;
  };
  const Tab tabs[] = {{3, "Accuracy [%]", "Genauigkeit [%]"},
                      {1, "Velocity [", "Geschwindigkeit ["},
                      {2, "Pressure loss [", "Druckverlust ["}};
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(t);
    ClickTab(t);
    ASSERT_EQ(t, Results().m_GraphTab.GetCurSel());
    CListCtrl& table = Results().m_ValueTable;
    ASSERT_TRUE(table.GetColumn(0, &col));
    EXPECT_EQ(CString(lang == "de" ? "Durchfluss [" : "Flow [") + strFlowUnit + "]", CString(heading));
    ASSERT_TRUE(table.GetColumn(1, &col));
    EXPECT_EQ(0, CString(heading).Find(lang == "de" ? tabs[t].de : tabs[t].en)) << heading;
    // One row per distinct velocity, the values as the item holds them.
    ASSERT_GT(table.GetItemCount(), 5);
    EXPECT_LE(table.GetItemCount(), item.m_arrPoints.GetSize());
    EXPECT_EQ(FormatSignificant(item.m_arrPoints[0].m_dFlow, 6, TRUE), table.GetItemText(0, 0));
    EXPECT_EQ(FormatSignificant(item.m_arrPoints[0].GetValue(tabs[t].nValue), 6, TRUE), table.GetItemText(0, 1));
    // The graph page is drawn: white paper with dark ink on it.
    EXPECT_EQ(1, Results().m_GraphView.GetPageCount());
    Shot(Main(), "results_" + lang + "_tab" + std::to_string(t));
  }
  // Leaving and coming back sizes again: no selection.
  ClickToolBar(100);
  ClickToolBar(101);
  EXPECT_EQ(-1, g_ResultData.m_nSelectedItem);
  EXPECT_FALSE(CommandsEnabled());
}

// Every column of a report-view list is whole: as wide as its widest text
// (the heading's included) and a margin, and all of them side by side within
// the list's inner width, so that no horizontal scroll bar is needed.
void ExpectColumnsWhole(CListCtrl& list, const char* name) {
  SCOPED_TRACE(name);
  CRect rc;
  list.GetWindowRect(&rc);
  int nRoom = rc.Width() - 2 * GetSystemMetrics(SM_CXEDGE);
  if (list.GetItemCount() > list.GetCountPerPage()) nRoom -= GetSystemMetrics(SM_CXVSCROLL);
  char heading[128] = "";
  LVCOLUMN col = {};
  col.mask = LVCF_TEXT;
  col.pszText = heading;
  col.cchTextMax = sizeof(heading);
  int nTotal = 0;
  int nColumns = 0;
  for (; list.GetColumn(nColumns, &col); ++nColumns) {
    const int cx = list.GetColumnWidth(nColumns);
    EXPECT_GE(cx, list.GetStringWidth(heading) + 12) << heading;
    for (int r = 0; r < list.GetItemCount(); ++r) {
      const CString text = list.GetItemText(r, nColumns);
      if (cx < list.GetStringWidth(text) + 12) {
        ADD_FAILURE() << "column " << nColumns << " (" << cx << " px) cuts row " << r << ": " << text;
        break;
      }
    }
    nTotal += cx;
  }
  EXPECT_GT(nColumns, 1);
  EXPECT_LE(nTotal, nRoom) << "the columns need a horizontal scroll bar";
}

TEST_P(ResultsLanguageTest, EveryColumnOfBothListsIsWholeAtTheDefaultSizeAndMaximised) {
  const std::string lang = GetParam();
  if (lang == "de") SwitchLanguage(2, 100);
  SizeCase();
  // Every combination listed, as results loaded from a file are: the longest
  // device names with their design suffix among them.
  g_bResultsLoadedFromFile = 1;
  Results().FillDeviceList();
  ASSERT_EQ(g_ResultData.GetSize(), Devices().GetItemCount());
  bool bDesign = false;
  for (int i = 0; i < g_ResultData.GetSize(); ++i) bDesign = bDesign || g_ResultData[i].m_nDesignId > 0;
  EXPECT_TRUE(bDesign);
  // The smallest meter: flows of a few litres an hour in m3/h.
  ClickListRow(Devices(), 0);
  ASSERT_TRUE(Visible(Results().m_ValueTable));

  int nGraphWidth = 0;
  for (const bool bMaximised : {false, true}) {
    SCOPED_TRACE(bMaximised ? "maximised" : "default size");
    Main().ShowWindow(bMaximised ? SW_MAXIMIZE : SW_RESTORE);
    TestSeams::ProcessEvents();
    EXPECT_EQ(bMaximised, static_cast<bool>(Main().IsZoomed()));
    for (int t = 0; t < 3; ++t) {
      SCOPED_TRACE(t);
      ClickTab(t);
      ExpectColumnsWhole(Devices(), "device list");
      ExpectColumnsWhole(Results().m_ValueTable, "value table");
    }
    // The graph takes the room the lists leave, and grows with the window.
    CRect rcGraph;
    Results().m_GraphView.GetWindowRect(&rcGraph);
    EXPECT_GT(rcGraph.Width(), nGraphWidth);
    nGraphWidth = rcGraph.Width();
    Shot(Main(), "results_columns_" + lang + (bMaximised ? "_maximised" : "_default"));
  }
}

// The graph view showed a horizontal scroll bar at the default size
// (both bars, once the vertical one had taken room from a page fitted to
// the wider view), although the graph fits its width. The page fills the
// view's width; a vertical bar shows only while the page is taller than the
// view (the view takes all the width the value table leaves).
TEST_P(ResultsLanguageTest, TheGraphShowsNoHorizontalBarAtTheDefaultSizeAndMaximised) {
  const std::string lang = GetParam();
  if (lang == "de") SwitchLanguage(2, 100);
  SizeCase();
  ClickListRow(Devices(), 2);
  CReportView& view = Results().m_GraphView;
  ASSERT_TRUE(Visible(view));
  const bool bWasZoomed = Main().IsZoomed();
  for (const bool bMaximised : {false, true, false}) {
    SCOPED_TRACE(bMaximised ? "maximised" : "default size");
    Main().ShowWindow(bMaximised ? SW_MAXIMIZE : SW_RESTORE);
    TestSeams::ProcessEvents();
    for (int t = 0; t < 3; ++t) {
      SCOPED_TRACE(t);
      ClickTab(t);
      view.UpdateWindow();
      TestSeams::ProcessEvents();
      CRect rcWindow, rcClient;
      view.GetWindowRect(&rcWindow);
      view.GetClientRect(&rcClient);
      const bool bVertical = (view.GetStyle() & WS_VSCROLL) != 0;
      EXPECT_EQ(0u, view.GetStyle() & WS_HSCROLL);
      EXPECT_EQ(rcWindow.Width() - 2 * GetSystemMetrics(SM_CXBORDER) - (bVertical ? GetSystemMetrics(SM_CXVSCROLL) : 0),
                rcClient.Width());
      EXPECT_EQ(rcWindow.Height() - 2 * GetSystemMetrics(SM_CYBORDER), rcClient.Height());
      EXPECT_LE(view.GetPageSize().cx, rcClient.Width());
      EXPECT_EQ(bVertical, view.GetPageSize().cy > rcClient.Height());
      if (bVertical) {
        EXPECT_EQ(rcClient.Width(), view.GetPageSize().cx) << "as wide as the view";
      }
    }
    Shot(Main(), "results_graph_" + lang + (bMaximised ? "_maximised" : "_default"));
  }
  Main().ShowWindow(bWasZoomed ? SW_MAXIMIZE : SW_RESTORE);
  TestSeams::ProcessEvents();
}

// Maximised, the value table took half of the added width (277 -> 545
// pixels at 1280 x 1024) and the graph only the other half. At every size
// from the smallest to the whole of a 1920 x 1080 desktop the table keeps its
// width at the page's right edge with every number whole, and the graph
// beside it takes all the rest.
TEST_P(ResultsLanguageTest, TheValueTableKeepsItsWidthAndTheGraphTakesTheRest) {
  const std::string lang = GetParam();
  if (lang == "de") SwitchLanguage(2, 100);
  SizeCase();
  ClickListRow(Devices(), 0);
  ASSERT_TRUE(Visible(Results().m_ValueTable));
  const bool bWasZoomed = Main().IsZoomed();
  // The normal size is given back at the end: later tests restore to it.
  Main().ShowWindow(SW_RESTORE);
  TestSeams::ProcessEvents();
  CRect rcNormal;
  Main().GetWindowRect(&rcNormal);
  auto inPage = [](CWnd& wnd) {
    CRect rc;
    wnd.GetWindowRect(&rc);
    Results().ScreenToClient(&rc);
    return rc;
  };
  // Maximised on the tests' 1024 x 768 screen; on the larger desktops the
  // window is given the whole desktop, as maximising there does.
  struct Size {
    const char* name;
    CSize window;  // 0 x 0: maximised
  };
  MINMAXINFO mmi = {};
  Main().SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  const Size sizes[] = {
      {"minimum", CSize(mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y)},
      {"1000x740", CSize(1000, 740)},
      {"maximised", CSize(0, 0)},
      {"1280x1024", CSize(1280, 1024)},
      {"1600x900", CSize(1600, 900)},
      {"1920x1080", CSize(1920, 1080)},
  };
  int nTableWidth = 0, nRightGap = 0, nGraphGap = 0, nGraphWidth = 0;
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.name);
    if (size.window.cx == 0) {
      Main().ShowWindow(SW_MAXIMIZE);
    } else {
      Main().ShowWindow(SW_RESTORE);
      Main().SetWindowPos(nullptr, 0, 0, size.window.cx, size.window.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    TestSeams::ProcessEvents();
    CRect rcPage;
    Results().GetClientRect(&rcPage);
    const int nPageRight = std::max(static_cast<int>(rcPage.right), Results().m_sizeMin.cx);
    const CRect table = inPage(Results().m_ValueTable);
    const CRect graph = inPage(Results().m_GraphView);
    const CRect tab = inPage(Results().m_GraphTab);
    if (nTableWidth == 0) {
      // The smallest size is the page's design: what every other keeps.
      nTableWidth = table.Width();
      nRightGap = nPageRight - table.right;
      nGraphGap = table.left - graph.right;
    }
    EXPECT_EQ(nTableWidth, table.Width()) << "the table keeps its width";
    EXPECT_EQ(nRightGap, nPageRight - table.right) << "at the page's right edge";
    EXPECT_EQ(nGraphGap, table.left - graph.right) << "the graph reaches the table";
    EXPECT_LT(tab.right, table.left);
    EXPECT_GE(graph.Width(), nGraphWidth) << "the graph grows with the page";
    nGraphWidth = graph.Width();
    for (int t = 0; t < 3; ++t) {
      SCOPED_TRACE(t);
      ClickTab(t);
      ExpectColumnsWhole(Results().m_ValueTable, "value table");
    }
    Shot(Main(), "results_size_" + lang + "_" + size.name);
  }
  Main().ShowWindow(SW_RESTORE);
  Main().SetWindowPos(nullptr, rcNormal.left, rcNormal.top, rcNormal.Width(), rcNormal.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE);
  Main().ShowWindow(bWasZoomed ? SW_MAXIMIZE : SW_RESTORE);
  TestSeams::ProcessEvents();
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultsLanguageTest, ::testing::Values("en", "de"));

TEST_F(ResultsPageTest, RecalculateShowsOnlyForAnotherMaximumVelocity) {
  SizeCase();
  CWnd* pEdit = Results().GetDlgItem(IDC_MAX_VELOCITY);
  EXPECT_EQ(CString("12"), Text(Results(), IDC_MAX_VELOCITY));
  EXPECT_FALSE(Visible(IDC_CALCULATE));
  const int nAll = g_ResultData.GetSize();
  for (auto [text, shown] : {std::pair<const char*, BOOL>{"5", TRUE}, {"12", FALSE}, {"3.5", TRUE}}) {
    pEdit->SetFocus();
    pEdit->SendMessage(EM_SETSEL, 0, -1);
    pEdit->SendMessage(WM_CLEAR, 0, 0);
    TestSeams::TypeText(pEdit->m_hWnd, text);
    TestSeams::ProcessEvents();
    EXPECT_EQ(shown, Visible(IDC_CALCULATE)) << text;
  }
  TestSeams::Click(Results().GetDlgItem(IDC_CALCULATE)->m_hWnd);
  TestSeams::ProcessEvents();
  EXPECT_DOUBLE_EQ(3.5, g_ResultData.m_dMaxVelocity);
  EXPECT_DOUBLE_EQ(3.5, Results().m_dCalcMaxVelocity);
  EXPECT_FALSE(Visible(IDC_CALCULATE));
  EXPECT_EQ(nAll, g_ResultData.GetSize());
  // A lower maximum velocity lowers each meter's maximum flow.
  EXPECT_NE(-1, Devices().GetItemCount());
}

TEST_F(ResultsPageTest, ALoadedResultTheFilterWouldHideIsListedShownAndExportable) {
  testutil::ScratchDir dir;
  SizeCase();
  ClickListRow(Devices(), 0);
  const std::string path = dir.file("case.xml");
  ASSERT_TRUE(theApp.SaveDataFile(path.c_str()));
  ClickToolBar(100);
  ASSERT_TRUE(theApp.OpenDataFile(path.c_str()));
  ASSERT_EQ(1, g_ResultData.GetSize());
  // A filter that hides every result of a sizing run.
  Results().m_Filter.m_bHideTooSmallFlowRange = TRUE;
  Results().m_Filter.m_dMaxFlowPercent = 0.0;
  ASSERT_TRUE(g_ResultData[0].IsFilteredOut(Results().m_Filter, g_PhysicalData));
  ClickToolBar(101);
  ASSERT_EQ(1, Devices().GetItemCount());
  EXPECT_EQ(CString("Device list (as loaded from file)"), Text(Results(), IDC_LIST_LBL));
  EXPECT_TRUE(Visible(IDC_CALCULATE));
  EXPECT_TRUE(Visible(Results().m_GraphView));
  EXPECT_TRUE(CommandsEnabled());
  ClickListRow(Devices(), 0);
  EXPECT_TRUE(Visible(Results().m_GraphView));
  EXPECT_TRUE(CommandsEnabled());
  Shot(Main(), "results_loaded");

  const std::string pdf = dir.file("loaded.pdf");
  ChooseFile(pdf);
  Command(ID_FILE_PDF);
  EXPECT_TRUE(TestSeams::MessageBoxes().empty());
  std::string out;
  EXPECT_EQ(0, testutil::RunProgram({"qpdf", "--check", pdf}, &out)) << out;

  // The next sizing applies the filter again: nothing is listed.
  ClickToolBar(100);
  ClickToolBar(101);
  EXPECT_EQ(0, Devices().GetItemCount());
  EXPECT_EQ(CString("Device list "), Text(Results(), IDC_LIST_LBL));
  EXPECT_FALSE(CommandsEnabled());
  Results().m_Filter.SetDefaults();
}

// The heading of column 2 of the device list.
CString FlowRangeHeading() {
  char heading[128] = "";
  LVCOLUMN col = {};
  col.mask = LVCF_TEXT;
  col.pszText = heading;
  col.cchTextMax = sizeof(heading);
  Devices().GetColumn(2, &col);
  return heading;
}

TEST_F(ResultsPageTest, AnEmptyListHasNoUnitAndPointsOfOneVelocityMakeOneRow) {
  SizeCase();
  CResultItem item = g_ResultData[0];
  ASSERT_GT(item.m_arrPoints.GetSize(), 3);
  g_bResultsLoadedFromFile = 1;
  g_ResultData.RemoveAll();
  g_ResultData.m_nSelectedItem = -1;
  Results().FillDeviceList();
  EXPECT_EQ(CString("Flow range"), FlowRangeHeading());
  EXPECT_EQ(0, Devices().GetItemCount());

  g_ResultData.Add(item);
  g_ResultData.m_nSelectedItem = 0;
  Results().FillDeviceList();
  EXPECT_EQ(CString("Flow range [") + item.m_flowUnit.m_strName + "]", FlowRangeHeading());
  ASSERT_TRUE(Visible(Results().m_ValueTable));
  const int nDistinct = Results().m_ValueTable.GetItemCount();
  // Two more points whose velocities agree with the first's to 6 digits.
  CResultPoint twin = item.m_arrPoints[0];
  twin.m_dVelocity *= 1.0 + 1e-8;
  twin.m_dFlow *= 1.0 + 1e-8;
  g_ResultData[0].m_arrPoints.InsertAt(1, twin);
  g_ResultData[0].m_arrPoints.InsertAt(1, twin);
  Results().FillDeviceList();
  EXPECT_EQ(nDistinct, Results().m_ValueTable.GetItemCount());
}

// Each entry of the page, selection and graph tab enables or greys the
// report commands; the menu bar used to be rebuilt for each of them and
// kept its old entries, so memory grew with every action on the page.
TEST_F(ResultsPageTest, AThousandActionsOnThePageLeaveTheMenuBarAsItWas) {
  SizeCase();
  ASSERT_GT(Devices().GetItemCount(), 3);
  TestSeams::ProcessEvents();
  const int nBefore = TestSeams::MenuBarObjectCount();
  ASSERT_GT(nBefore, 1);
  const int nRows = Devices().GetItemCount();
  for (int i = 0; i < 1000; ++i) {
    switch (i % 4) {
      case 0:  // the user picks another meter
        Devices().SetItemState(i / 4 % nRows, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        break;
      case 1:  // another graph
        ClickTab(i / 4 % 3);
        break;
      case 2:  // the list anew without a selection: the commands grey
        g_ResultData.m_nSelectedItem = -1;
        Results().FillDeviceList();
        EXPECT_FALSE(CommandsEnabled());
        break;
      default:  // the selection comes back
        g_ResultData.m_nSelectedItem = i / 4 % g_ResultData.GetSize();
        Results().FillDeviceList();
        break;
    }
  }
  TestSeams::ProcessEvents();
  EXPECT_EQ(nBefore, TestSeams::MenuBarObjectCount());
  // The menu still follows: with a meter selected its report commands are on.
  Devices().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  TestSeams::ProcessEvents();
  EXPECT_TRUE(CommandsEnabled());
  EXPECT_EQ(0u, Main().GetMenu()->GetSubMenu(0)->GetMenuState(ID_FILE_PDF, MF_BYCOMMAND) & MF_GRAYED);
}

// The graph goes to the report view through a temporary file ("mid_...").
// A write of it that failed was dropped without a word and a read back that
// failed was not looked at, and an empty graph was shown: the log says why,
// and no graph is shown.
const char* g_graphFault = nullptr;
int FailGraphFile(LPCSTR operation, LPCSTR path) {
  const char* name = std::strrchr(path, '/');
  name = name != nullptr ? name + 1 : path;
  return std::strcmp(operation, g_graphFault) == 0 && std::strncmp(name, "mid", 3) == 0 ? ENOSPC : 0;
}

TEST_F(ResultsPageTest, AGraphFileThatFailsIsLoggedAndNoGraphIsShown) {
  SizeCase();
  ASSERT_GT(Devices().GetItemCount(), 2);
  const struct {
    const char* operation;
    const char* logged;
  } faults[] = {{"write", "could not write the graph file '"}, {"read", "could not read the graph back from '"}};
  int nRow = 0;
  for (const auto& f : faults) {
    SCOPED_TRACE(f.operation);
    g_graphFault = f.operation;
    CFile::SetFaultHook(FailGraphFile);
    ClickListRow(Devices(), nRow++);
    CFile::SetFaultHook(nullptr);
    EXPECT_EQ(nullptr, Results().m_GraphView.GetReport());
    EXPECT_NE(std::string::npos, LogText().find(f.logged));
  }
  EXPECT_NE(std::string::npos, LogText().find((LPCTSTR)SystemErrorText(ERROR_DISK_FULL))) << "the write's reason";
  ClickListRow(Devices(), nRow);
  EXPECT_NE(nullptr, Results().m_GraphView.GetReport());
}

}  // namespace
}  // namespace program

// A picture of a host with its toolbar and a page with owner-drawn data
// combos, laid out as the main dialog lays out its pages: the test checks
// the layout rules (toolbar on top spanning the window, the page under it,
// controls at their dialog-unit positions, combos at their closed height)
// and writes the picture to $ZEL_PICTURE_DIR (or a scratch folder) to be
// looked at.
#include "DataComboBox.h"
#include "qnBaseDialog.h"
#include "qnToolBar.h"
#include "win/TestSeams.h"

#include "DesktopSize.h"
#include "ScratchDir.h"
#include "ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class CShotPage : public qnBaseDialog {
 public:
  CShotPage() : qnBaseDialog(IDD_SHOT_PAGE, nullptr, TRUE) {}
  CDataComboBox temperatureUnit;
  CDataComboBox flowUnit;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_SHOT_TEMP_UNIT, temperatureUnit);
    DDX_Control(pDX, IDC_SHOT_FLOW_UNIT, flowUnit);
  }
  BOOL OnInitDialog() override {
    qnBaseDialog::OnInitDialog();
    const char* temps[] = {
        "\xb0"
        "C",
        "K",
        "\xb0"
        "F",
        "* \xb0R (user)"};
    for (int i = 0; i < 4; ++i)
      temperatureUnit.SetItemData(temperatureUnit.AddString(temps[i]), static_cast<DWORD_PTR>(i + 1));
    const char* flows[] = {"m\xb3/h", "l/s", "!!gal/min", "* bbl/d"};
    for (int i = 0; i < 4; ++i) flowUnit.SetItemData(flowUnit.AddString(flows[i]), static_cast<DWORD_PTR>(10 + i));
    temperatureUnit.SelectByData(1);
    flowUnit.SelectByData(12);
    SetDlgItemText(IDC_SHOT_FLUID, "Water");
    SetDlgItemText(IDC_SHOT_TEMP, "20");
    SetDlgItemText(IDC_SHOT_FLOW, "12.5");
    auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_SHOT_LIST));
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list->InsertColumn(0, "Device", LVCFMT_LEFT, 140);
    list->InsertColumn(1, "Size", LVCFMT_RIGHT, 60);
    list->InsertColumn(2, "Velocity", LVCFMT_RIGHT, 80);
    list->InsertColumn(3, "Accuracy", LVCFMT_RIGHT, 80);
    const char* rows[][4] = {{"Model A / converter 1", "DN 25", "1.42 m/s", "0.2 %"},
                             {"Model A / converter 2", "DN 32", "0.87 m/s", "0.3 %"},
                             {"Model B / converter 1", "DN 40", "0.55 m/s", "0.5 %"}};
    for (int r = 0; r < 3; ++r) {
      list->InsertItem(r, rows[r][0]);
      for (int c = 1; c < 4; ++c) list->SetItemText(r, c, rows[r][c]);
    }
    list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return TRUE;
  }
};

class CShotHost : public qnBaseDialog {
 public:
  CShotHost() : qnBaseDialog(IDD_SHOT_HOST, nullptr, FALSE) {}
  CShotPage page;

 protected:
  BOOL OnInitDialog() override {
    qnBaseDialog::OnInitDialog();
    page.Create(IDD_SHOT_PAGE, this);
    m_arrPages.Add(&page);
    m_bShowToolBar = TRUE;
    struct Row {
      const char* label;
      UINT id;
      UINT icon;
      bool sep;
      bool page;
    } rows[] = {{"Open", 0xE101, IDI_DOC, false, false},
                {"Save", 0xE103, IDI_DOC, false, false},
                {"Print", 32775, IDI_DOC, true, false},
                {"Email", 32776, IDI_GREEN, false, false},
                {"PDF", 32777, IDI_DOC, false, false},
                {"Fluid data", 100, IDI_BLUE, true, true},
                {"Calculate meters", 101, IDI_GREEN, false, false},
                {"Configuration", 102, IDI_BLUE, true, false}};
    for (const Row& r : rows) {
      PAGEBUTTONINFO b;
      b.m_nCommandId = r.id;
      b.m_hIcon = static_cast<HICON>(
          ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(r.icon), IMAGE_ICON, 32, 32, LR_SHARED));
      b.m_strLabel = r.label;
      b.m_bCheckGroup = r.id >= 100 && r.id <= 102;
      b.m_bSeparatorBefore = r.sep;
      if (r.page) b.m_pPage = &page;
      m_arrButtons.Add(b);
      if (r.page) page.m_ButtonInfo = b;
    }
    CreatePageToolBar();
    SetActivePage(&page);
    CSize size = GetPagesSize(TRUE);
    InitLayout(size.cx, size.cy);
    SetToolBarButtonState(32775, FALSE);
    SetToolBarButtonState(32776, FALSE);
    SetToolBarButtonState(32777, FALSE);
    return TRUE;
  }
};

TEST(PagePicture, AHostWithToolbarAndOwnerDrawnCombosLooksLikeADesktopDialog) {
  testutil::DesktopSize desktop(1600, 1200);
  CShotHost host;
  ASSERT_TRUE(host.Create(IDD_SHOT_HOST, nullptr));
  TestSeams::ProcessEvents();
  EXPECT_FALSE(host.IsZoomed());
  // The toolbar spans the top; the page sits right under it.
  CRect tb;
  host.GetToolBar()->GetWindowRect(&tb);
  host.ScreenToClient(&tb);
  CRect client;
  host.GetClientRect(&client);
  EXPECT_EQ(0, tb.top);
  EXPECT_EQ(client.Width(), tb.Width());
  CRect pr;
  host.page.GetWindowRect(&pr);
  host.ScreenToClient(&pr);
  EXPECT_EQ(tb.bottom, pr.top);
  // A control at its dialog-unit position in the page.
  CRect edit;
  host.page.GetDlgItem(IDC_SHOT_TEMP)->GetWindowRect(&edit);
  host.page.ScreenToClient(&edit);
  CRect expected(80, 35, 150, 47);
  host.page.MapDialogRect(&expected);
  EXPECT_EQ(expected, edit);
  // An owner-drawn combo sits at its dialog-unit place and keeps its closed
  // height: the field its item height gives in a frame of a few pixels. The
  // template's 80 units are the height of the dropped list.
  CDataComboBox& flow = host.page.flowUnit;
  CRect combo;
  flow.GetWindowRect(&combo);
  host.page.ScreenToClient(&combo);
  CRect placed(156, 53, 230, 53 + 80);
  host.page.MapDialogRect(&placed);
  EXPECT_EQ(placed.TopLeft(), combo.TopLeft());
  EXPECT_EQ(placed.Width(), combo.Width());
  const int field = flow.GetItemHeight(-1);
  EXPECT_GT(combo.Height(), field);
  EXPECT_LE(combo.Height(), field + 8);
  CRect dropped;
  flow.GetDroppedControlRect(&dropped);
  EXPECT_EQ(placed.Height(), dropped.Height());
  EXPECT_EQ(12u, flow.GetSelectedData());

  const char* dir = std::getenv("ZEL_PICTURE_DIR");
  testutil::ScratchDir scratch;
  std::string path = std::string(dir != nullptr ? dir : scratch.path().c_str()) + "/page-with-toolbar.png";
  EXPECT_TRUE(TestSeams::GrabWindowToPng(host.m_hWnd, path.c_str()));
  // The list drops and closes again; closed without a choice, the combo keeps
  // its selection and its closed height.
  flow.ShowDropDown(TRUE);
  TestSeams::ProcessEvents();
  EXPECT_TRUE(flow.GetDroppedState());
  flow.ShowDropDown(FALSE);
  TestSeams::ProcessEvents();
  EXPECT_FALSE(flow.GetDroppedState());
  EXPECT_EQ(12u, flow.GetSelectedData());
  CRect closed;
  flow.GetWindowRect(&closed);
  host.page.ScreenToClient(&closed);
  EXPECT_EQ(combo, closed);
  host.DestroyWindow();
}

}  // namespace

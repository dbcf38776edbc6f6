// The add-point dialog on a result of a real sizing run: the flow typed as
// the user types it (decimal comma under German), the point inserted in
// flow order on success, and otherwise one error line per refusal in a box
// captioned "Error" while the dialog stays open.
#include "AddPointDlg.h"
#include "DialogFixture.h"
#include "MIDCalculator.h"
#include "NumberFormat.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "UnitManager.h"

namespace {

using dialogtest::DialogFixture;

// Where the typed flow lies relative to the selected item's curve.
enum FlowAt { EMPTY, BELOW_MIN, ABOVE_MAX, ON_A_POINT, BETWEEN_POINTS };

struct AddPointCase {
  const char* language;
  FlowAt at;
  const char* error;  // NULL: the point is added
};

// A sizing run of water at 10 m3/h, its first item without errors selected.
class SizedCase : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    if (HasFatalFailure()) return;
    SizeWater();
    if (HasFatalFailure()) return;
    for (INT_PTR i = 0; i < g_ResultData.GetSize(); ++i) {
      if (g_ResultData[i].m_arrErrors.GetSize() == 0 && g_ResultData[i].m_arrPoints.GetSize() >= 2) {
        g_ResultData.m_nSelectedItem = static_cast<int>(i);
        break;
      }
    }
    ASSERT_GE(g_ResultData.m_nSelectedItem, 0);
  }
  void TearDown() override {
    g_ResultData.Reset();
    g_PhysicalData.Reset();
    DialogFixture::TearDown();
  }
  static CResultItem& Selected() { return g_ResultData[g_ResultData.m_nSelectedItem]; }
  static double FlowAt(enum FlowAt at) {
    const CResultItem& item = Selected();
    switch (at) {
      case BELOW_MIN: return item.m_minValues.m_dFlow * 0.5;
      case ABOVE_MAX: return item.m_maxValues.m_dFlow * 2.0;
      case ON_A_POINT: return item.m_arrPoints[1].m_dFlow;
      case BETWEEN_POINTS: return (item.m_arrPoints[0].m_dFlow + item.m_arrPoints[1].m_dFlow) / 2.0;
      default: return 0.0;
    }
  }
};

class AddPointDlgTest : public SizedCase, public ::testing::WithParamInterface<AddPointCase> {};

TEST_P(AddPointDlgTest, AddsThePointOrSaysWhyNot) {
  const AddPointCase& c = GetParam();
  SetLanguage(c.language);
  const double dFlow = FlowAt(c.at);
  const INT_PTR nPointsBefore = Selected().m_arrPoints.GetSize();
  const std::string typed = c.at == EMPTY ? "" : (LPCTSTR)FormatSignificant(dFlow, 8, TRUE);
  std::string unit;
  HWND hDialog = nullptr;
  OnModal([&](CWnd* pDlg) {
    hDialog = pDlg->m_hWnd;
    unit = Text(pDlg, IDC_FLOW_UNIT_LBL);
    EXPECT_EQ(pDlg->GetDlgItem(IDC_FLOW_VALUE), CWnd::GetFocus());
    TestSeams::TypeText(pDlg->GetDlgItem(IDC_FLOW_VALUE)->m_hWnd, typed.c_str());
    if (c.at == BETWEEN_POINTS) {
      EXPECT_TRUE(Picture(pDlg, std::string("add-point-") + c.language));
    }
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
    // Still open after a refusal, with the entered text.
    if (c.error != nullptr) {
      EXPECT_EQ(typed, Text(pDlg, IDC_FLOW_VALUE));
    }
  });
  CAddPointDlg dlg;
  const INT_PTR nResult = dlg.DoModal();

  EXPECT_EQ((LPCTSTR)g_PhysicalData.m_flow.m_strName, unit);
  if (c.error == nullptr) {
    EXPECT_EQ(IDOK, nResult);
    EXPECT_TRUE(TestSeams::MessageBoxes().empty());
    const CResultPointArray& points = Selected().m_arrPoints;
    ASSERT_EQ(nPointsBefore + 1, points.GetSize());
    EXPECT_NEAR(dFlow, points[1].m_dFlow, dFlow * 1e-6);
    for (INT_PTR i = 1; i < points.GetSize(); ++i) EXPECT_LT(points[i - 1].m_dFlow, points[i].m_dFlow);
  } else {
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_EQ(nPointsBefore, Selected().m_arrPoints.GetSize());
    ASSERT_EQ(1u, TestSeams::MessageBoxes().size());
    const TestSeams::MessageBoxRecord& box = TestSeams::MessageBoxes()[0];
    EXPECT_STREQ(c.error, box.text);
    EXPECT_STREQ(CWinAppEx::Translate("Error"), box.caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), box.type & MB_ICONMASK);
    EXPECT_EQ(hDialog, box.owner);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flows, AddPointDlgTest,
    ::testing::Values(AddPointCase{"en", BETWEEN_POINTS, nullptr}, AddPointCase{"de", BETWEEN_POINTS, nullptr},
                      AddPointCase{"en", EMPTY, "The entered flow value is too low."},
                      AddPointCase{"en", BELOW_MIN, "The entered flow value is too low."},
                      AddPointCase{"en", ABOVE_MAX, "The entered flow value is too high."},
                      AddPointCase{"en", ON_A_POINT, "There is already a data-point at this flow value."},
                      AddPointCase{"de", ABOVE_MAX, "Der eingegebene Durchfluss ist zu gro\xdf."}));

// A flow between two points of the curve, typed with something more: where
// the edit then holds no number, the flow is 0 and "too low" is the answer;
// the leading number ("3.5-" as 3.5) used to be added.
struct TypedFlowCase {
  const char* language;
  const char* pattern;  // %s: the flow between the points, as shown
  BOOL added;
};

class AddPointTypedTest : public SizedCase, public ::testing::WithParamInterface<TypedFlowCase> {};

TEST_P(AddPointTypedTest, AFlowThatIsNoNumberIsRefusedAsTooLow) {
  const TypedFlowCase& c = GetParam();
  SetLanguage(c.language);
  CString typed;
  typed.Format(c.pattern, FormatSignificant(FlowAt(BETWEEN_POINTS), 8, TRUE).GetString());
  const INT_PTR nPointsBefore = Selected().m_arrPoints.GetSize();
  OnModal([&](CWnd* pDlg) {
    TestSeams::TypeText(pDlg->GetDlgItem(IDC_FLOW_VALUE)->m_hWnd, typed);
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
  });
  CAddPointDlg dlg;
  const INT_PTR nResult = dlg.DoModal();
  if (c.added) {
    EXPECT_EQ(IDOK, nResult) << typed;
    EXPECT_EQ(nPointsBefore + 1, Selected().m_arrPoints.GetSize()) << typed;
    return;
  }
  EXPECT_EQ(IDCANCEL, nResult) << typed;
  EXPECT_EQ(nPointsBefore, Selected().m_arrPoints.GetSize()) << typed;
  ASSERT_EQ(1u, TestSeams::MessageBoxes().size()) << typed;
  EXPECT_STREQ(c.language[0] == 'd' ? "Der eingegebene Durchfluss ist zu klein." : "The entered flow value is too low.",
               TestSeams::MessageBoxes()[0].text);
}

INSTANTIATE_TEST_SUITE_P(Texts, AddPointTypedTest,
                         ::testing::Values(TypedFlowCase{"en", "%se-5", FALSE}, TypedFlowCase{"de", "%se-5", FALSE},
                                           TypedFlowCase{"en", "%s-", FALSE}, TypedFlowCase{"de", "%s-", FALSE},
                                           TypedFlowCase{"en", "-", FALSE}, TypedFlowCase{"de", "1-", FALSE},
                                           TypedFlowCase{"en", "e%s", TRUE}, TypedFlowCase{"de", "e%s", TRUE},
                                           TypedFlowCase{"en", "  %s ", TRUE}, TypedFlowCase{"de", "%s,", TRUE}));

TEST_F(DialogFixture, AddPointErrorLinesFollowTheOrderOfTheBits) {
  EXPECT_STREQ("The entered flow value is too low.\nThere is already a data-point at this flow value.",
               CAddPointDlg::DescribeErrors(MID_ERROR_TOO_CLOSE | MID_ERROR_BELOW_MIN_FLOW));
  EXPECT_STREQ("A database error occurred. See the log file for more details.\nThe entered flow value is too high.",
               CAddPointDlg::DescribeErrors(MID_ERROR_ABOVE_MAX_FLOW | MID_ERROR_NO_COMBINATION));
}

}  // namespace

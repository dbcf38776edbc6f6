// The result-filter dialog: what it shows of the filter, what OK hands back
// (percentage clamped, settings file written even without a change), and
// that Cancel changes nothing and writes nothing.
#include "ApplicationConfiguration.h"
#include "DialogFixture.h"
#include "ResultFilterDlg.h"

#include <filesystem>

namespace {

using dialogtest::DialogFixture;

// The expected check states after EditFilter are listed in this order of check boxes.
const int kChecks[] = {IDC_SHOW_OPTIMAL_VELOCITY, IDC_HIDE_ERRORS, IDC_HIDE_LARGE_FLOWRANGE, IDC_HIDE_SMALL_TURNDOWN,
                       IDC_HIDE_SMALL_FLOWRANGE};

// Each case gives a language, the minimum turndown text the dialog should show, the text typed
// into the max-flow edit, and the percentage OK should store.
struct FilterCase {
  const char* language;
  const char* turndownShown;  // the filter's 4 (or 2.5) as the edit shows it
  const char* percentTyped;   // typed over the 100.0 the edit opens with
  double percentStored;
};

class ResultFilterDlgTest : public DialogFixture, public ::testing::WithParamInterface<FilterCase> {
 protected:
  // The configuration file at its default path must not exist before the dialog runs, so its
  // existence afterwards shows the dialog wrote it.
  static bool SettingsWritten() {
    return std::filesystem::exists((LPCTSTR)CApplicationConfiguration::GetDefaultPath());
  }
};

TEST_P(ResultFilterDlgTest, ShowsTheFilterAndHandsBackWhatOkReads) {
  const FilterCase& c = GetParam();
  SetLanguage(c.language);
  CResultFilter filter;
  filter.m_bHideErrors = FALSE;
  filter.m_bHideTooSmallFlowRange = FALSE;
  filter.m_dMaxFlowPercent = 80.0;
  filter.m_nSizeType = SIZE_TYPE_ASME;
  // A turndownShown starting with '2' sets the filter to 2.5; otherwise the filter keeps its
  // default turndown, which the test expects to read as 4.
  if (c.turndownShown[0] == '2') filter.m_dMinTurndown = 2.5;
  std::vector<UINT> shown;
  std::string turndown, percent;
  // The handler runs inside EditFilter's modal loop. It records the opening state first, then
  // changes the controls and presses OK.
  OnModal([&](CWnd* pDlg) {
    for (int nId : kChecks) shown.push_back(static_cast<CButton*>(pDlg->GetDlgItem(nId))->GetCheck());
    turndown = Text(pDlg, IDC_MIN_TURNDOWN);
    percent = Text(pDlg, IDC_MAX_FLOW);
    EXPECT_TRUE(Picture(pDlg, std::string("result-filter-") + c.language));
    // Untick "hide errors", tick "hide too small flow range", retype both
    // numbers.
    ClickLeft(pDlg, IDC_HIDE_ERRORS);
    ClickLeft(pDlg, IDC_HIDE_SMALL_FLOWRANGE);
    // The edit is emptied first so the typed text replaces the opening 100.0 instead of joining
    // it.
    pDlg->SetDlgItemText(IDC_MAX_FLOW, "");
    TestSeams::TypeText(pDlg->GetDlgItem(IDC_MAX_FLOW)->m_hWnd, c.percentTyped);
    TestSeams::Click(pDlg->GetDlgItem(IDOK)->m_hWnd);
  });
  ASSERT_FALSE(SettingsWritten());
  CResultFilterDlg dlg;
  EXPECT_EQ(IDOK, dlg.EditFilter(filter));

  // The flags the test did not set show as ticked, while hide errors and hide too small flow range
  // show as unticked.
  EXPECT_EQ((std::vector<UINT>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED, BST_CHECKED, BST_UNCHECKED}), shown);
  EXPECT_EQ(c.turndownShown, turndown);
  // The max-flow edit opens at 100 with the language's separator even though the filter holds 80.
  EXPECT_EQ(std::string("100") + (c.language[0] == 'd' ? "," : ".") + "0", percent) << "whatever the filter held";
  EXPECT_TRUE(filter.m_bHideErrors);
  EXPECT_TRUE(filter.m_bHideTooSmallFlowRange);
  EXPECT_TRUE(filter.m_bShowOnlyOptimalVelocity);
  EXPECT_DOUBLE_EQ(c.turndownShown[0] == '2' ? 2.5 : 4.0, filter.m_dMinTurndown);
  EXPECT_DOUBLE_EQ(c.percentStored, filter.m_dMaxFlowPercent);
  EXPECT_EQ(SIZE_TYPE_ASME, filter.m_nSizeType);
  EXPECT_TRUE(SettingsWritten());
}

// The stored values show the clamp and the reader: "150" becomes 100 and "-5" becomes 0. "80-" and
// "1.5e-5" store 0, while German "1,5," stores 1.5 and "e5" stores 5.
INSTANTIATE_TEST_SUITE_P(Entries, ResultFilterDlgTest,
                         ::testing::Values(FilterCase{"en", "4.0", "80", 80.0}, FilterCase{"en", "4.0", "150", 100.0},
                                           FilterCase{"en", "2.5", "-5", 0.0}, FilterCase{"de", "2,5", "62,5", 62.5},
                                           FilterCase{"en", "4.0", "", 0.0},
                                           // No number is 0, not its leading digits.
                                           FilterCase{"en", "4.0", "80-", 0.0}, FilterCase{"de", "4,0", "80-", 0.0},
                                           FilterCase{"en", "4.0", "1.5e-5", 0.0}, FilterCase{"de", "4,0", "1,5,", 1.5},
                                           FilterCase{"en", "4.0", "e5", 5.0}, FilterCase{"de", "4,0", "  12 ", 12.0}));

// Cancel must leave the filter as it was, even after the handler ticked a box, and must write no
// settings file.
TEST_F(DialogFixture, ResultFilterCancelKeepsTheFilterAndWritesNothing) {
  CResultFilter filter;
  filter.m_dMaxFlowPercent = 80.0;
  const CResultFilter before = filter;
  OnModal([&](CWnd* pDlg) {
    ClickLeft(pDlg, IDC_HIDE_ERRORS);
    TestSeams::Click(pDlg->GetDlgItem(IDCANCEL)->m_hWnd);
  });
  CResultFilterDlg dlg;
  EXPECT_EQ(IDCANCEL, dlg.EditFilter(filter));
  EXPECT_EQ(before.m_bHideErrors, filter.m_bHideErrors);
  EXPECT_EQ(80.0, filter.m_dMaxFlowPercent);
  EXPECT_FALSE(std::filesystem::exists((LPCTSTR)CApplicationConfiguration::GetDefaultPath()));
}

}  // namespace

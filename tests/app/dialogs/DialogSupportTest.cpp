// Tests of the edit-field number reader: an edit of the program's own
// add-point template holds the text; the decimal separator of the C
// run-time locale and the point both count, a comma under English does not.
#include "DialogFixture.h"
#include "DialogSupport.h"
#include "resource.h"

#include <clocale>
#include <string>

namespace {

struct ReadCase {
  const char* locale;
  const char* text;
  double value;
};

class ReadDecimalTest : public dialogtest::DialogFixture, public ::testing::WithParamInterface<ReadCase> {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    if (HasFatalFailure()) return;
    m_saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_TRUE(m_dialog.Create(IDD_ADD_POINT, nullptr));
  }
  void TearDown() override {
    if (m_dialog.m_hWnd != nullptr) m_dialog.DestroyWindow();
    std::setlocale(LC_ALL, m_saved.c_str());
    DialogFixture::TearDown();
  }
  CDialog m_dialog{IDD_ADD_POINT};
  std::string m_saved;
};

TEST_P(ReadDecimalTest, ReadsTheLocalesSeparatorAndThePoint) {
  const ReadCase& c = GetParam();
  ASSERT_NE(nullptr, _tsetlocale(LC_ALL, c.locale));
  CWnd* pEdit = m_dialog.GetDlgItem(IDC_FLOW_VALUE);
  ASSERT_NE(nullptr, pEdit);
  pEdit->SetWindowText(c.text);
  EXPECT_DOUBLE_EQ(c.value, ReadDecimal(*pEdit)) << c.locale << " '" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(Separators, ReadDecimalTest,
                         ::testing::Values(ReadCase{"german", "1,5", 1.5},  // the locale's separator
                                           ReadCase{"german", "1.5", 1.5},  // the point too
                                           ReadCase{"german", "-0,25", -0.25}, ReadCase{"german", "12,5.3", 12.5},
                                           ReadCase{"english", "1.5", 1.5},
                                           ReadCase{"english", "1,5", 1.0},  // a comma is no separator here
                                           ReadCase{"english", "", 0.0}, ReadCase{"german", "-", 0.0}));

}  // namespace

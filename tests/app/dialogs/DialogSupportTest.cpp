// Tests of the edit-field number reader: an edit of the program's own
// add-point template holds the text; the decimal separator of the C
// run-time locale and the point both count, a comma under English does
// not; a text that is a number only in its first characters is no number;
// an edit still showing the text it was filled with reads as the value it
// was filled with.
#include "DialogFixture.h"
#include "DialogSupport.h"
#include "NumberFormat.h"
#include "resource.h"

#include <clocale>
#include <cstring>
#include <string>

namespace {

class EditFixture : public dialogtest::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    if (HasFatalFailure()) return;
    m_saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_TRUE(m_dialog.Create(IDD_ADD_POINT, nullptr));
    m_pEdit = m_dialog.GetDlgItem(IDC_FLOW_VALUE);
    ASSERT_NE(nullptr, m_pEdit);
  }
  void TearDown() override {
    if (m_dialog.m_hWnd != nullptr) m_dialog.DestroyWindow();
    std::setlocale(LC_ALL, m_saved.c_str());
    DialogFixture::TearDown();
  }
  CDialog m_dialog{IDD_ADD_POINT};
  CWnd* m_pEdit = nullptr;
  std::string m_saved;
};

struct ReadCase {
  const char* locale;
  const char* text;
  BOOL number;
  double value;
};

class ReadDecimalTest : public EditFixture, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadDecimalTest, ReadsTheWholeTextWithTheLocalesSeparatorAndThePoint) {
  const ReadCase& c = GetParam();
  ASSERT_NE(nullptr, _tsetlocale(LC_ALL, c.locale));
  m_pEdit->SetWindowText(c.text);
  double d = -1.0;
  EXPECT_EQ(c.number, ReadDecimal(*m_pEdit, &d)) << c.locale << " '" << c.text << "'";
  EXPECT_DOUBLE_EQ(c.value, d) << c.locale << " '" << c.text << "'";
  EXPECT_DOUBLE_EQ(c.value, ReadDecimal(*m_pEdit)) << c.locale << " '" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Separators, ReadDecimalTest,
    ::testing::Values(ReadCase{"german", "1,5", TRUE, 1.5},  // the locale's separator
                      ReadCase{"german", "1.5", TRUE, 1.5},  // the point too
                      ReadCase{"german", "-0,25", TRUE, -0.25}, ReadCase{"german", "12,5.3", FALSE, 0.0},
                      ReadCase{"english", "1.5", TRUE, 1.5},
                      ReadCase{"english", "1,5", FALSE, 0.0},  // a comma is no separator here
                      ReadCase{"english", "", TRUE, 0.0},      // empty is 0, as the pages expect
                      ReadCase{"german", "  ", TRUE, 0.0}, ReadCase{"german", "-", FALSE, 0.0},
                      // Texts the masked edits let through, and the prefix they once read as.
                      ReadCase{"english", "1.3888889-5", FALSE, 0.0}, ReadCase{"german", "1,3888889-5", FALSE, 0.0},
                      ReadCase{"english", "1-", FALSE, 0.0}, ReadCase{"german", "12-", FALSE, 0.0},
                      ReadCase{"english", "1,5,", FALSE, 0.0}, ReadCase{"german", "1,5,", FALSE, 0.0},
                      // Set by a program, not typed: no exponent either.
                      ReadCase{"english", "1e-9", FALSE, 0.0}, ReadCase{"german", "e5", FALSE, 0.0},
                      ReadCase{"english", "  12 ", TRUE, 12.0}, ReadCase{"german", "  12 ", TRUE, 12.0}));

struct ShownCase {
  const char* locale;
  double value;  // what the edit was filled with
  int digits;
  BOOL dropPoint;
  const char* typed;  // NULL: the text is left as filled
  BOOL number;
  double read;
};

class ReadShownDecimalTest : public EditFixture, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ReadShownDecimalTest, AnUnchangedTextKeepsTheValueItWasFilledWith) {
  const ShownCase& c = GetParam();
  ASSERT_NE(nullptr, _tsetlocale(LC_ALL, c.locale));
  m_pEdit->SetWindowText(FormatSignificant(c.value, c.digits, c.dropPoint));
  if (c.typed != nullptr) m_pEdit->SetWindowText(c.typed);
  double d = -1.0;
  EXPECT_EQ(c.number, ReadShownDecimal(*m_pEdit, c.value, c.digits, c.dropPoint, &d)) << c.value;
  EXPECT_EQ(0, std::memcmp(&c.read, &d, sizeof d)) << c.value << " read as " << d;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadShownDecimalTest,
    ::testing::Values(ShownCase{"english", 123456.789, 6, TRUE, nullptr, TRUE, 123456.789},  // shown 123457
                      ShownCase{"german", 6.30901964e-5, 6, TRUE, nullptr, TRUE, 6.30901964e-5},
                      ShownCase{"english", 1e-11, 6, TRUE, nullptr, TRUE, 1e-11},  // shown 0
                      ShownCase{"german", 12.34567, 6, TRUE, nullptr, TRUE, 12.34567},
                      ShownCase{"english", 2.123456789012345, -1, TRUE, nullptr, TRUE, 2.123456789012345},
                      ShownCase{"german", 20.000000000001, -1, FALSE, nullptr, TRUE, 20.000000000001},
                      // Filled under German, read under English: still the same text.
                      ShownCase{"english", 12.34567, 6, TRUE, "12,3457", TRUE, 12.34567},
                      // Edited: the typed number counts.
                      ShownCase{"english", 123456.789, 6, TRUE, "123456", TRUE, 123456.0},
                      ShownCase{"german", 12.34567, 6, TRUE, "12,34", TRUE, 12.34},
                      ShownCase{"english", 12.34567, 6, TRUE, "12.3457-", FALSE, 0.0},
                      ShownCase{"english", 12.34567, 6, TRUE, "", TRUE, 0.0}));

}  // namespace

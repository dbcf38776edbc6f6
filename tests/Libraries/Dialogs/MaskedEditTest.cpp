// Tests of the masked edit: typing and pasting in numeric mode under the
// English and the German C run-time locale, the length limit with and
// without a selection, case and allowed characters, select-all on focus.
#include "MaskedEdit.h"
#include "win/TestSeams.h"

#include "ids.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class MaskedEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dlg.Create(IDD_MASKED, nullptr));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_VALUE, &dlg));
    edit.SetFocus();
    TestSeams::ResetBeepCount();
  }
  void TearDown() override {
    edit.UnsubclassWindow();
    dlg.DestroyWindow();
    _tsetlocale(LC_ALL, "C");
  }
  CString Text() {
    CString s;
    edit.GetWindowText(s);
    return s;
  }
  void Type(LPCSTR text) { TestSeams::TypeText(edit.m_hWnd, text); }
  void PutOnClipboard(LPCSTR text) {
    ASSERT_TRUE(::OpenClipboard(dlg.m_hWnd));
    ::EmptyClipboard();
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(::GlobalLock(h), text, std::strlen(text) + 1);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_TEXT, h);
    ::CloseClipboard();
  }
  CDialog dlg{IDD_MASKED};
  CMaskedEdit edit;
};

struct TypingCase {
  const char* locale;
  BOOL anySeparator;
  const char* typed;
  const char* shown;
  int beeps;
};
class MaskedTypingTest : public MaskedEditTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(MaskedTypingTest, NumericModeKeepsOneSignAndOneSeparator) {
  const TypingCase& c = GetParam();
  ASSERT_NE(nullptr, _tsetlocale(LC_ALL, c.locale));
  edit.SetNumericMode(TRUE, c.anySeparator);
  Type(c.typed);
  EXPECT_STREQ(c.shown, Text());
  EXPECT_EQ(c.beeps, TestSeams::BeepCount());
}

INSTANTIATE_TEST_SUITE_P(
    Locales, MaskedTypingTest,
    ::testing::Values(TypingCase{"german", TRUE, "1.5", "1,5", 0},       // "." becomes the decimal comma
                      TypingCase{"german", TRUE, "1,5.2,", "1,52", 2},   // a second separator of either kind
                      TypingCase{"german", TRUE, "+1-2", "+12", 1},      // a second sign
                      TypingCase{"english", FALSE, "1,5.", "15.", 1},    // "," is no allowed character
                      TypingCase{"english", TRUE, "-3,25", "-3.25", 0},  // "," becomes the decimal point
                      TypingCase{"english", TRUE, "7a8", "78", 1}));

TEST_F(MaskedEditTest, SetTextFiltersAgainstTheTextBuiltSoFar) {
  _tsetlocale(LC_ALL, "english");
  edit.SetNumericMode(TRUE, TRUE);
  edit.SetText("12a.5.3");
  EXPECT_STREQ("12.53", Text());
}

TEST_F(MaskedEditTest, MaximumLengthCountsTheTextAfterTheSelectionIsReplaced) {
  edit.SetMaxLength(5);
  edit.SetText("12345");
  edit.SetSel(0, -1);
  Type("9");
  EXPECT_STREQ("9", Text());
  edit.SetText("12345");
  edit.SetSel(5, 5);
  Type("9");
  EXPECT_STREQ("12345", Text());
  EXPECT_EQ(1, TestSeams::BeepCount());
  Type("\b");  // backspace still works
  EXPECT_STREQ("1234", Text());
}

TEST_F(MaskedEditTest, PasteFiltersEachCharacterAndBeepsForTheRejectedOnes) {
  _tsetlocale(LC_ALL, "english");
  edit.SetNumericMode(TRUE, TRUE);
  PutOnClipboard("1,5x");
  TestSeams::PressKey(edit.m_hWnd, 'V', MK_CONTROL);
  EXPECT_STREQ("1.5", Text());
  EXPECT_EQ(1, TestSeams::BeepCount());
  // A read-only field takes nothing.
  edit.SetWindowText("");
  edit.SetReadOnly(TRUE);
  edit.SendMessage(WM_PASTE);
  EXPECT_STREQ("", Text());
}

TEST_F(MaskedEditTest, UpperCaseTurnsLettersBeforeTheAllowedTest) {
  edit.SetUpperCase(TRUE);
  edit.SetAllowedChars("ABC");
  Type("abd");
  EXPECT_STREQ("AB", Text());
  EXPECT_EQ(1, TestSeams::BeepCount());
  Type("\b");  // a control character passes the allowed test
  EXPECT_STREQ("A", Text());
  edit.SetLowerCase(TRUE);  // switches upper case off
  TCHAR c = 'A';
  EXPECT_FALSE(edit.IsCharAllowed(c, "", FALSE));  // "a" is not allowed
  EXPECT_EQ('a', c);
}

TEST_F(MaskedEditTest, TheSeparatorFollowsAChangeOfTheLocale) {
  _tsetlocale(LC_ALL, "english");
  edit.SetNumericMode(TRUE, TRUE);
  Type("1.5");
  EXPECT_STREQ("1.5", Text());
  edit.SetWindowText("");
  _tsetlocale(LC_ALL, "german");
  Type("1.5");
  EXPECT_STREQ("1,5", Text());
}

TEST_F(MaskedEditTest, FocusSelectsTheWholeText) {
  edit.SetText("1234");
  dlg.SetFocus();
  ::SetFocus(nullptr);
  edit.SetFocus();
  int s = -1;
  int e = -1;
  edit.GetSel(s, e);
  EXPECT_EQ(0, s);
  EXPECT_EQ(4, e);
}

}  // namespace

// Tests of the masked edit: typing and pasting in numeric mode under the
// English and the German C run-time locale, the length limit with and
// without a selection, case and allowed characters, select-all on focus.
#include "MaskedEdit.h"
#include "win/TestSeams.h"

#include "ClipboardText.h"
#include "ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The test dialog, counting the edit's changes.
class CCountingDialog : public CDialog {
 public:
  CCountingDialog() : CDialog(IDD_MASKED) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == EN_CHANGE) ++m_nChanges;
    return CDialog::OnCommand(wParam, lParam);
  }
  int m_nChanges = 0;
};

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
  void PutOnClipboard(const std::string& text) { ASSERT_TRUE(testutil::PutTextOnClipboard(dlg.m_hWnd, text)); }
  CCountingDialog dlg;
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

// A paste is one edit of the field, and leaves the text, the caret and the
// selection as sending each of its characters as a character message did
// (every character through OnChar's filter, the first accepted one replacing
// the selection); it beeps once when the filter refused any.
enum PasteField {
  kNumeric,   // numeric with any separator
  kUpperABC,  // upper case and the allowed characters "ABC"
  kDetails,   // a multi-line field with no rule but its maximum length
};
struct PasteCase {
  const char* locale;
  int maxLength;  // 0: none
  PasteField field;
  const char* text;  // before the paste
  int selStart, selEnd;
  const char* pasted;
  const char* shown;
};
class MaskedPasteTest : public MaskedEditTest, public ::testing::WithParamInterface<PasteCase> {
 protected:
  struct Outcome {
    CString text;
    int selStart = -1, selEnd = -1;
    int beeps = 0;
  };
  // The field set up as the case says, then changed by the action.
  template <class Action>
  Outcome Run(CMaskedEdit& field, const PasteCase& c, Action action) {
    field.SetWindowText(c.text);
    field.SetSel(c.selStart, c.selEnd);
    TestSeams::ResetBeepCount();
    action();
    Outcome o;
    field.GetWindowText(o.text);
    field.GetSel(o.selStart, o.selEnd);
    o.beeps = TestSeams::BeepCount();
    return o;
  }
};

TEST_P(MaskedPasteTest, APasteGivesWhatItsCharactersSentOneByOneGive) {
  const PasteCase& c = GetParam();
  ASSERT_NE(nullptr, _tsetlocale(LC_ALL, c.locale));
  CMaskedEdit details;
  if (c.field == kDetails) {
    ASSERT_TRUE(details.SubclassDlgItem(IDC_DETAILS, &dlg));
  }
  CMaskedEdit& field = c.field == kDetails ? details : edit;
  if (c.field == kUpperABC) {
    edit.SetUpperCase(TRUE);
    edit.SetAllowedChars("ABC");
  } else if (c.field == kNumeric) {
    edit.SetNumericMode(TRUE, TRUE);
  }
  field.SetMaxLength(c.maxLength);
  field.SetFocus();
  PutOnClipboard(c.pasted);
  int changes = 0;
  const Outcome pasted = Run(field, c, [&] {
    dlg.m_nChanges = 0;
    TestSeams::PressKey(field.m_hWnd, 'V', MK_CONTROL);
    changes = dlg.m_nChanges;
  });
  const Outcome sent = Run(field, c, [&] {
    for (const char* p = c.pasted; *p != '\0'; ++p) field.SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
  });
  if (c.field == kDetails) details.UnsubclassWindow();
  EXPECT_STREQ(c.shown, pasted.text);
  EXPECT_STREQ(sent.text, pasted.text);
  EXPECT_EQ(sent.selStart, pasted.selStart);
  EXPECT_EQ(sent.selEnd, pasted.selEnd);
  EXPECT_EQ(sent.beeps > 0 ? 1 : 0, pasted.beeps);
  EXPECT_LE(changes, 1) << "the paste changed the field more than once";
}

const std::string kFourHundredDigits = "1" + std::string(399, '0');

INSTANTIATE_TEST_SUITE_P(
    Pastes, MaskedPasteTest,
    ::testing::Values(PasteCase{"english", 0, kNumeric, "", 0, 0, "1,5x", "1.5"},
                      // at the caret, the second separator refused, '.' the decimal comma
                      PasteCase{"german", 0, kNumeric, "12", 1, 1, "3.4.5", "13,452"},
                      PasteCase{"german", 0, kNumeric, "-5", 0, 0, "+-1", "1-5"},  // one sign only
                      // over a selection; nothing accepted leaves the selection
                      PasteCase{"english", 0, kNumeric, "12345", 1, 3, "9", "1945"},
                      PasteCase{"english", 0, kNumeric, "12345", 1, 3, "abc", "12345"},
                      // the maximum length, with and without a selection
                      PasteCase{"english", 5, kNumeric, "123", 3, 3, "4567", "12345"},
                      PasteCase{"english", 5, kNumeric, "12345", 0, 5, "98765", "98765"},
                      // a backspace takes the character before it, also one of the text
                      PasteCase{"english", 0, kNumeric, "123", 3, 3, "4\b\b9", "129"},
                      PasteCase{"english", 0, kNumeric, "123", 0, 3, "\b7", "7"},
                      // line ends and tabs type nothing
                      PasteCase{"english", 0, kNumeric, "", 0, 0, "12\r\n\t3\r\n", "123"},
                      PasteCase{"english", 0, kUpperABC, "", 0, 0, "abcd", "ABC"},
                      // a multi-line field makes one line break (CR LF) of CR LF, LF
                      // and CR; its tab types nothing
                      PasteCase{"english", 0, kDetails, "", 0, 0, "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
                      PasteCase{"english", 0, kDetails, "", 0, 0, "\r\n\r\n\n\r\t", "\r\n\r\n\r\n\r\n"},
                      PasteCase{"english", 0, kDetails, "x", 0, 1, "a\r\n\bb", "ab"},
                      // a line break takes two of the maximum length: one that does
                      // not fit is left out, the LF of a pair at the limit beeps
                      PasteCase{"english", 5, kDetails, "", 0, 0, "ab\r\ncd", "ab\r\nc"},
                      PasteCase{"english", 5, kDetails, "abcd", 4, 4, "\r\nx", "abcdx"},
                      PasteCase{"english", 4, kDetails, "ab", 2, 2, "\r\n", "ab\r\n"},
                      // after a line break: the selection, a backspace and the
                      // maximum length count the break as two
                      PasteCase{"english", 0, kDetails, "ab\r\ncd", 4, 6, "XY", "ab\r\nXY"},
                      PasteCase{"english", 0, kDetails, "ab\r\ncd", 6, 6, "\b\b\bx", "abx"},
                      PasteCase{"english", 8, kDetails, "ab\r\ncd", 4, 6, "wxyz!", "ab\r\nwxyz"},
                      PasteCase{"english", 8, kDetails, "ab\r\ncd", 6, 6, "\b\b\buvwxyz!", "abuvwxyz"},
                      PasteCase{"english", 0, kNumeric, "", 0, 0, kFourHundredDigits.c_str(),
                                kFourHundredDigits.c_str()}));

// A field whose maximum length is never set (the nominal flow) took
// 100,000 pasted digits: the platform's edit keeps 32,767 of them, as it
// does of typed ones; a maximum length still holds.
TEST_F(MaskedEditTest, WithoutAMaximumLengthAPasteKeeps32767Characters) {
  _tsetlocale(LC_ALL, "english");
  edit.SetNumericMode(TRUE, TRUE);
  std::string digits;
  while (digits.size() < 100000) digits += "1234567890";
  PutOnClipboard(digits);
  TestSeams::PressKey(edit.m_hWnd, 'V', MK_CONTROL);
  EXPECT_EQ(32767, Text().GetLength());
  EXPECT_TRUE(digits.compare(0, 32767, Text().StdString()) == 0) << "the first digits pasted";
  edit.SetSel(32767, 32767);
  Type("5");
  EXPECT_EQ(32767, Text().GetLength()) << "a typed digit past the limit";
  edit.SetWindowText("");
  edit.SetMaxLength(10);
  TestSeams::PressKey(edit.m_hWnd, 'V', MK_CONTROL);
  EXPECT_STREQ("1234567890", Text());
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

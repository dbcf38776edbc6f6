// Tests of what an edit takes from the user: line breaks of a multi-line
// edit on every paste route and as characters, its positions, which count a
// line break as two, and the text limit, which bounds typing, pasting and
// EM_REPLACESEL but never the program's own text.
#include "afx/Afxwin.h"
#include "win/TestSeams.h"

#include "ClipboardText.h"
#include "ids.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

CString TextOf(CWnd* w) {
  CString s;
  w->GetWindowText(s);
  return s;
}

// An edit whose paste sends each character of the clipboard as a character
// message, as a filtering edit of the program may do.
class CCharPasteEdit : public CEdit {
 protected:
  afx_msg LRESULT OnPaste(WPARAM, LPARAM) {
    if (!::OpenClipboard(m_hWnd)) return 0;
    CString text;
    if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
      text = static_cast<LPCSTR>(::GlobalLock(h));
      ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    for (int i = 0; i < text.GetLength(); ++i) SendMessage(WM_CHAR, static_cast<BYTE>(text[i]), 1);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCharPasteEdit, CEdit)
ON_MESSAGE(WM_PASTE, &CCharPasteEdit::OnPaste)
END_MESSAGE_MAP()

// The keys dialog, counting the EN_MAXTEXT of each edit.
class CLimitDlg : public CDialog {
 public:
  CLimitDlg() : CDialog(IDD_KEYS) {}
  int maxText[2] = {0, 0};  // IDC_EDIT1, IDC_MULTI

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == EN_MAXTEXT) ++maxText[LOWORD(wParam) == IDC_MULTI ? 1 : 0];
    return CDialog::OnCommand(wParam, lParam);
  }
};

// The edit's context menu opened as the right mouse button does, and its
// Paste chosen with its mnemonic key.
void PasteByContextMenu(CWnd* pEdit) {
  auto chosen = std::make_shared<bool>(false);
  QTimer::singleShot(0, [chosen] {
    QWidget* menu = QApplication::activePopupWidget();
    if (qobject_cast<QMenu*>(menu) == nullptr) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    QCoreApplication::sendEvent(menu, &press);
    *chosen = true;
  });
  CRect r;
  pEdit->GetWindowRect(&r);
  pEdit->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pEdit->m_hWnd), MAKELPARAM(r.left + 5, r.top + 5));
  EXPECT_TRUE(*chosen) << "no context menu came up";
}

enum class Route { CtrlV, ShiftInsert, WmPaste, ContextMenu };
const Route kRoutes[] = {Route::CtrlV, Route::ShiftInsert, Route::WmPaste, Route::ContextMenu};

void Paste(CWnd* pEdit, Route route) {
  switch (route) {
    case Route::CtrlV: TestSeams::PressKey(pEdit->m_hWnd, 'V', MK_CONTROL); break;
    case Route::ShiftInsert: TestSeams::PressKey(pEdit->m_hWnd, VK_INSERT, MK_SHIFT); break;
    case Route::WmPaste: pEdit->SendMessage(WM_PASTE); break;
    case Route::ContextMenu: PasteByContextMenu(pEdit); break;
  }
}

// A pasted address lost its line breaks. The multi-line edit takes LF, CR LF
// and a lone CR as one line break, as a typed Return, on every paste route:
// its own paste, and an object's paste that sends the characters one by one
// as character messages.
TEST(EditLineBreaks, APastedLineEndOfAnyKindIsOneLineBreakOnEveryRoute) {
  CDialog dlg(IDD_KEYS);
  ASSERT_TRUE(dlg.Create(IDD_KEYS, nullptr));
  dlg.ShowWindow(SW_SHOW);
  const CString expected = CString(testutil::kAddressFirstLine) + "\r\n" + testutil::kAddressSecondLine;
  for (const bool bCharacters : {false, true}) {
    SCOPED_TRACE(bCharacters ? "pasted as characters" : "the edit's own paste");
    CCharPasteEdit object;
    if (bCharacters) {
      ASSERT_TRUE(object.SubclassDlgItem(IDC_MULTI, &dlg));
    }
    CEdit* pMulti = static_cast<CEdit*>(dlg.GetDlgItem(IDC_MULTI));
    pMulti->SetWindowText("");
    pMulti->SetFocus();
    TestSeams::TypeText(pMulti->m_hWnd,
                        (std::string(testutil::kAddressFirstLine) + "\n" + testutil::kAddressSecondLine).c_str());
    EXPECT_EQ(expected, TextOf(pMulti)) << "typed";
    for (const char* eol : {"\n", "\r\n", "\r"}) {
      SCOPED_TRACE(testing::Message() << "line end " << (eol[0] == '\n' ? "LF" : eol[1] == '\n' ? "CR LF" : "CR"));
      ASSERT_TRUE(testutil::PutTextOnClipboard(
          dlg.m_hWnd, std::string(testutil::kAddressFirstLine) + eol + testutil::kAddressSecondLine));
      for (Route route : kRoutes) {
        SCOPED_TRACE(testing::Message() << "route " << static_cast<int>(route));
        pMulti->SetWindowText("");
        pMulti->SetFocus();
        Paste(pMulti, route);
        TestSeams::ProcessEvents();
        EXPECT_EQ(expected, TextOf(pMulti));
        EXPECT_EQ(2, pMulti->GetLineCount());
      }
    }
    if (bCharacters) object.UnsubclassWindow();
  }
  dlg.DestroyWindow();
}

// The characters as they come, one by one: the clipboard gives CR LF, but an
// LF alone typed nothing.
TEST(EditLineBreaks, CharacterMessagesMakeOneLineBreakOfEachCrLfPairCrAndLf) {
  CDialog dlg(IDD_KEYS);
  ASSERT_TRUE(dlg.Create(IDD_KEYS, nullptr));
  dlg.ShowWindow(SW_SHOW);
  CEdit* pMulti = static_cast<CEdit*>(dlg.GetDlgItem(IDC_MULTI));
  const struct {
    const char* sent;
    const char* shown;
  } cases[] = {{"a\r\nb", "a\r\nb"},         {"a\nb", "a\r\nb"},         {"a\rb", "a\r\nb"},
               {"a\r\n\r\nb", "a\r\n\r\nb"}, {"a\n\nb", "a\r\n\r\nb"},   {"a\r\rb", "a\r\n\r\nb"},
               {"a\n\rb", "a\r\n\r\nb"},     {"a\r\n\nb", "a\r\n\r\nb"}, {"\r\nb\r\n", "\r\nb\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.sent)));
    pMulti->SetWindowText("");
    pMulti->SetFocus();
    for (const char* p = c.sent; *p != '\0'; ++p) pMulti->SendMessage(WM_CHAR, static_cast<BYTE>(*p), 1);
    EXPECT_EQ(CString(c.shown), TextOf(pMulti));
  }
  // A key between a CR and an LF ends the pair.
  pMulti->SetWindowText("");
  pMulti->SendMessage(WM_CHAR, '\r', 1);
  TestSeams::PressKey(pMulti->m_hWnd, VK_LEFT);
  pMulti->SendMessage(WM_CHAR, '\n', 1);
  EXPECT_EQ(CString("\r\n\r\n"), TextOf(pMulti));
  dlg.DestroyWindow();
}

// A multi-line edit's positions count each line break as two characters,
// CR LF, as its text does, in every message that takes or gives one; a
// position between the CR and the LF stands for the end of its line.
TEST(EditPositions, EachLineBreakCountsTwoInEveryMessageOfAPosition) {
  CDialog dlg(IDD_KEYS);
  ASSERT_TRUE(dlg.Create(IDD_KEYS, nullptr));
  dlg.ShowWindow(SW_SHOW);
  CEdit* pMulti = static_cast<CEdit*>(dlg.GetDlgItem(IDC_MULTI));
  pMulti->SetWindowText("ab\r\ncde\r\n\r\nf");  // lines start at 0, 4, 9 and 11
  const struct {
    int nFrom;
    int nTo;
    const char* replaced;  // the text after the selection is replaced by "X"
    int nLine;             // EM_LINEFROMCHAR of nFrom
  } cases[] = {{0, 1, "Xb\r\ncde\r\n\r\nf", 0},   {4, 5, "ab\r\nXde\r\n\r\nf", 1},
               {5, 7, "ab\r\ncX\r\n\r\nf", 1},    {2, 4, "abXcde\r\n\r\nf", 0},
               {7, 9, "ab\r\ncdeX\r\nf", 1},      {9, 9, "ab\r\ncde\r\nX\r\nf", 2},
               {11, 12, "ab\r\ncde\r\n\r\nX", 3}, {4, 12, "ab\r\nX", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nFrom << ".." << c.nTo);
    pMulti->SetWindowText("ab\r\ncde\r\n\r\nf");
    pMulti->SetSel(c.nFrom, c.nTo);
    int nStart = -1;
    int nEnd = -1;
    pMulti->GetSel(nStart, nEnd);
    EXPECT_EQ(c.nFrom, nStart);
    EXPECT_EQ(c.nTo, nEnd);
    EXPECT_EQ(c.nLine, pMulti->LineFromChar(c.nFrom));
    pMulti->ReplaceSel("X");
    EXPECT_EQ(CString(c.replaced), TextOf(pMulti));
    pMulti->GetSel(nStart, nEnd);
    EXPECT_EQ(c.nFrom + 1, nStart) << "the caret after the X";
  }
  // Each line's start and length, and all of the text selected.
  pMulti->SetWindowText("ab\r\ncde\r\n\r\nf");
  const int kStarts[] = {0, 4, 9, 11};
  const int kLengths[] = {2, 3, 0, 1};
  for (int nLine = 0; nLine < 4; ++nLine) {
    EXPECT_EQ(kStarts[nLine], pMulti->LineIndex(nLine));
    EXPECT_EQ(kLengths[nLine], pMulti->LineLength(pMulti->LineIndex(nLine)));
    EXPECT_EQ(nLine, pMulti->LineFromChar(pMulti->LineIndex(nLine)));
  }
  pMulti->SetSel(0, -1);  // all of it
  int nStart = -1;
  int nEnd = -1;
  pMulti->GetSel(nStart, nEnd);
  EXPECT_EQ(0, nStart);
  EXPECT_EQ(pMulti->GetWindowTextLength(), nEnd);
  dlg.DestroyWindow();
}

// The limit bounds what the user types or pastes and what EM_REPLACESEL puts
// in, a line break counting two; what is cut is told with EN_MAXTEXT. The
// program's own text is never cut: a single-line edit cut a set text of
// 40,000 characters to 32,767, and a limit set below the text cut the text.
TEST(EditLimit, TheLimitBoundsTypingPastingAndReplacingButNotTheProgramsText) {
  const struct Case {
    const char* name;
    UINT nEdit;
    int nLimit;  // -1: never set
    int nLong;   // characters of the program's text past the limit
  } cases[] = {{"single-line, limit never set", IDC_EDIT1, -1, 40000},
               {"single-line, limit 5", IDC_EDIT1, 5, 7},
               {"multi-line, limit 7", IDC_MULTI, 7, 9}};
  CLimitDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_KEYS, nullptr));
  dlg.ShowWindow(SW_SHOW);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool bMulti = c.nEdit == IDC_MULTI;
    int& maxText = dlg.maxText[bMulti ? 1 : 0];
    CEdit* pEdit = static_cast<CEdit*>(dlg.GetDlgItem(c.nEdit));
    pEdit->SetWindowText("");
    if (c.nLimit >= 0) pEdit->SetLimitText(static_cast<UINT>(c.nLimit));
    const int nLimit = static_cast<int>(pEdit->GetLimitText());
    pEdit->SetFocus();
    maxText = 0;

    // The program's text stands whole, also when the limit is set after it.
    const CString longText(std::string(static_cast<size_t>(c.nLong), 'x').c_str());
    pEdit->SetWindowText(longText);
    EXPECT_EQ(c.nLong, TextOf(pEdit).GetLength());
    pEdit->SetLimitText(static_cast<UINT>(nLimit));
    EXPECT_TRUE(longText == TextOf(pEdit));
    // Nothing more gets in, typed or pasted; a typed character over a
    // selection still replaces it.
    pEdit->SetSel(c.nLong, c.nLong);
    TestSeams::TypeText(pEdit->m_hWnd, "7");
    ASSERT_TRUE(testutil::PutTextOnClipboard(dlg.m_hWnd, "89"));
    TestSeams::PressKey(pEdit->m_hWnd, 'V', MK_CONTROL);
    EXPECT_TRUE(longText == TextOf(pEdit));
    EXPECT_EQ(2, maxText);
    pEdit->SetSel(0, c.nLong - nLimit + 1);
    TestSeams::TypeText(pEdit->m_hWnd, "7");
    EXPECT_EQ('7', TextOf(pEdit)[0]);
    EXPECT_EQ(nLimit, TextOf(pEdit).GetLength());

    // Pasted and replaced texts are cut at the limit, once each.
    const std::string pasted = bMulti ? "ab\r\ncd\r\nef" : std::string(static_cast<size_t>(nLimit) + 3, '1');
    const CString kept = bMulti ? CString("ab\r\ncd") : CString(pasted.substr(0, static_cast<size_t>(nLimit)).c_str());
    ASSERT_TRUE(testutil::PutTextOnClipboard(dlg.m_hWnd, pasted));
    maxText = 0;
    for (int route = 0; route < 2; ++route) {
      pEdit->SetWindowText("");
      if (route == 0) {
        TestSeams::PressKey(pEdit->m_hWnd, 'V', MK_CONTROL);
      } else {
        pEdit->ReplaceSel(pasted.c_str());
      }
      EXPECT_TRUE(kept == TextOf(pEdit)) << (route == 0 ? "pasted" : "replaced") << ", " << TextOf(pEdit).GetLength();
      EXPECT_EQ(route + 1, maxText);
    }
    if (bMulti) {
      // A typed Return that does not fit (two characters) is refused.
      pEdit->SetWindowText("abcdef");
      pEdit->SetSel(6, 6);
      TestSeams::PressKey(pEdit->m_hWnd, VK_RETURN);
      EXPECT_EQ(CString("abcdef"), TextOf(pEdit));
      EXPECT_EQ(3, maxText);
    }
  }
  dlg.DestroyWindow();
}

}  // namespace

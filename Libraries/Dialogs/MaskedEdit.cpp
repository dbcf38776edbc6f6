// MaskedEdit.cpp - the masked edit control: the character rules, typing,
// pasting and focus.
//
// In Libraries/Dialogs.
#include "MaskedEdit.h"

#include "win/NumberText.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CMaskedEdit, CEdit)
ON_WM_CHAR()
ON_MESSAGE(WM_PASTE, &CMaskedEdit::OnPaste)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CMaskedEdit::CMaskedEdit()
    : m_bNumeric(FALSE),
      m_nMaxLength(0),
      m_chDecimal(CurrentDecimalSeparator()),
      m_bBeep(TRUE),
      m_bLowerCase(FALSE),
      m_bUpperCase(FALSE),
      m_bSelectAllOnFocus(TRUE) {}

CMaskedEdit::~CMaskedEdit() = default;

void CMaskedEdit::SetAllowedChars(CString strChars) {
  m_strAllowed = strChars;
  m_bNumeric = FALSE;
}

void CMaskedEdit::SetIntegerMode(BOOL bInteger) {
  m_strSeparators.Empty();
  if (bInteger) {
    m_bNumeric = TRUE;
    m_strAllowed = "0123456789+-";
  } else {
    m_bNumeric = FALSE;
    m_strAllowed.Empty();
  }
}

void CMaskedEdit::SetNumericMode(BOOL bNumeric, BOOL bAnySeparator) {
  if (bNumeric) {
    m_bNumeric = TRUE;
    m_strAllowed = "0123456789+-";
    if (bAnySeparator) {
      m_strSeparators += ",.";
    } else {
      m_strSeparators += CurrentDecimalSeparator();
    }
    m_strAllowed += m_strSeparators;
  } else {
    m_bNumeric = FALSE;
    m_strSeparators.Empty();
    m_strAllowed.Empty();
  }
}

void CMaskedEdit::SetMaxLength(int nMaxLength) {
  m_nMaxLength = nMaxLength;
  if (m_hWnd != nullptr) SetLimitText(static_cast<UINT>(nMaxLength > 0 ? nMaxLength : 0));
}

void CMaskedEdit::SetBeep(BOOL bBeep) { m_bBeep = bBeep; }

void CMaskedEdit::SetLowerCase(BOOL bLowerCase) {
  m_bLowerCase = bLowerCase;
  if (bLowerCase) m_bUpperCase = FALSE;
}

void CMaskedEdit::SetUpperCase(BOOL bUpperCase) {
  m_bUpperCase = bUpperCase;
  if (bUpperCase) m_bLowerCase = FALSE;
}

void CMaskedEdit::SetSelectAllOnFocus(BOOL bSelectAll) { m_bSelectAllOnFocus = bSelectAll; }

void CMaskedEdit::SetText(LPCTSTR lpszText) { SetWindowText(FilterText(lpszText != nullptr ? lpszText : "")); }

CString CMaskedEdit::FilterText(CString strText) {
  CString result;
  TextCounts counts;
  const char chDecimal = CurrentDecimalSeparator();
  for (int i = 0; i < strText.GetLength(); ++i) {
    TCHAR c = strText[i];
    if (IsCharAllowedIn(c, counts, chDecimal)) {
      result += c;
      Count(c, 1, &counts);
    }
  }
  return result;
}

BOOL CMaskedEdit::IsCharAllowed(TCHAR& c, CString t, BOOL bTakeTextFromControl) {
  if (bTakeTextFromControl) GetWindowText(t);
  return IsCharAllowedIn(c, CountsOf(t), CurrentDecimalSeparator());
}

CMaskedEdit::TextCounts CMaskedEdit::CountsOf(const CString& strText) const {
  TextCounts counts;
  for (int i = 0; i < strText.GetLength(); ++i) Count(strText[i], 1, &counts);
  return counts;
}

void CMaskedEdit::Count(TCHAR c, int nStep, TextCounts* pCounts) const {
  pCounts->nLength += nStep;
  if (c == '+' || c == '-') pCounts->nSigns += nStep;
  if (c != '\0' && m_strSeparators.Find(c) >= 0) pCounts->nSeparators += nStep;
}

BOOL CMaskedEdit::IsCharAllowedIn(TCHAR& c, const TextCounts& counts, char chDecimal) {
  if (m_nMaxLength > 0 && counts.nLength >= m_nMaxLength && c != VK_BACK) return FALSE;
  if (m_bLowerCase) {
    c = Cp1252ToLower(c);
  } else if (m_bUpperCase) {
    c = Cp1252ToUpper(c);
  }
  unsigned char code = static_cast<unsigned char>(c);
  if (!m_strAllowed.IsEmpty() && m_strAllowed.Find(c) < 0 && code >= 32) return FALSE;
  if (m_bNumeric) {
    if ((c == '+' || c == '-') && counts.nSigns > 0) return FALSE;
    m_chDecimal = chDecimal;
    if (m_strSeparators.Find(c) >= 0 && c != m_chDecimal) c = m_chDecimal;
    if (c == m_chDecimal && counts.nSeparators > 0) return FALSE;
  }
  return TRUE;
}

void CMaskedEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CString text;
  GetWindowText(text);
  int nStart = 0;
  int nEnd = 0;
  GetSel(nStart, nEnd);
  if (nStart != nEnd) {
    // The check sees the text as it will be once the key replaced the
    // selection.
    int from = nStart < nEnd ? nStart : nEnd;
    int count = nStart < nEnd ? nEnd - nStart : nStart - nEnd;
    text.Delete(from, count);
  }
  TCHAR c = static_cast<TCHAR>(nChar);
  if (IsCharAllowed(c, text, FALSE)) {
    DefWindowProc(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)),
                  MAKELPARAM(static_cast<WORD>(nRepCnt), static_cast<WORD>(nFlags)));
  } else if (m_bBeep) {
    ::MessageBeep(MB_OK);
  }
}

LRESULT CMaskedEdit::OnPaste(WPARAM, LPARAM) {
  if (GetStyle() & ES_READONLY) return 0;
  if (!::IsClipboardFormatAvailable(CF_TEXT)) return 0;
  if (!::OpenClipboard(m_hWnd)) return 0;
  HANDLE hData = ::GetClipboardData(CF_TEXT);
  CString strPasted;
  if (hData != nullptr) {
    strPasted = static_cast<LPCSTR>(::GlobalLock(hData));
    ::GlobalUnlock(hData);
  }
  ::CloseClipboard();
  if (strPasted.IsEmpty()) return 0;

  // The characters go through the check one by one, as typed keys would,
  // against a copy of the text: the first accepted one replaces the
  // selection, the others follow it. The field then changes once, so that
  // a long paste costs one edit of the control, not one per character.
  // A multi-line field makes a line break (CR LF, two characters) of a CR,
  // an LF or a CR LF pair, as it does of these characters sent, when its
  // text limit leaves room for both.
  const BOOL bMultiLine = (GetStyle() & ES_MULTILINE) != 0;
  const int nLimit = bMultiLine ? static_cast<int>(GetLimitText()) : 0;
  BOOL bAfterCr = FALSE;  // the last character was a CR: an LF now ends its pair
  CString strText;
  GetWindowText(strText);
  int nStart = 0;
  int nEnd = 0;
  GetSel(nStart, nEnd);
  const int nFrom = std::max(0, std::min(std::min(nStart, nEnd), strText.GetLength()));
  const int nTo = std::max(nFrom, std::min(std::max(nStart, nEnd), strText.GetLength()));
  TextCounts counts = CountsOf(strText.Left(nFrom) + strText.Mid(nTo));
  int nHead = nFrom;               // the characters before the insertion that stay
  BOOL bSelection = nFrom != nTo;  // the selection is still there
  CString strInserted;
  BOOL bRefused = FALSE;
  // One text, one locale: the separator is asked once for all of it.
  const char chDecimal = CurrentDecimalSeparator();
  for (int i = 0; i < strPasted.GetLength(); ++i) {
    TCHAR c = strPasted[i];
    const BOOL bPairEnd = bAfterCr && c == '\n';
    bAfterCr = bMultiLine && c == '\r';
    if (bPairEnd) {
      // Checked as it comes; its line break is there already.
      if (!IsCharAllowedIn(c, counts, chDecimal)) bRefused = TRUE;
      continue;
    }
    if (!IsCharAllowedIn(c, counts, chDecimal)) {
      bRefused = TRUE;
      continue;
    }
    if (c == VK_BACK) {
      // A backspace takes the selection, else the character before the caret.
      if (bSelection) {
        bSelection = FALSE;
      } else if (!strInserted.IsEmpty()) {
        // A line break goes as a whole.
        const int nLength = strInserted.GetLength();
        const int nCount = nLength >= 2 && strInserted.Right(2) == "\r\n" ? 2 : 1;
        for (int k = nLength - nCount; k < nLength; ++k) Count(strInserted[k], -1, &counts);
        strInserted.Delete(nLength - nCount, nCount);
      } else if (nHead > 0) {
        const int nCount = nHead >= 2 && strText.Mid(nHead - 2, 2) == "\r\n" ? 2 : 1;
        for (int k = nHead - nCount; k < nHead; ++k) Count(strText[k], -1, &counts);
        nHead -= nCount;
      }
      continue;
    }
    if (bMultiLine && (c == '\r' || c == '\n')) {
      if (counts.nLength + 2 > nLimit) continue;
      bSelection = FALSE;
      strInserted += "\r\n";
      Count('\r', 1, &counts);
      Count('\n', 1, &counts);
      continue;
    }
    // Other control characters type nothing; pasted, they are no commands.
    if (static_cast<unsigned char>(c) < 32) continue;
    bSelection = FALSE;
    strInserted += c;
    Count(c, 1, &counts);
  }
  if (bRefused && m_bBeep) ::MessageBeep(MB_OK);
  if (nHead == nFrom && strInserted.IsEmpty() && (bSelection || nFrom == nTo)) return 0;
  SetSel(nHead, nTo);
  ReplaceSel(strInserted);
  return 0;
}

void CMaskedEdit::OnSetFocus(CWnd* pOldWnd) {
  CEdit::OnSetFocus(pOldWnd);
  if (m_bSelectAllOnFocus) SetSel(0, -1);
}

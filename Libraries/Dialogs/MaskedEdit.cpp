// MaskedEdit.cpp - the masked edit control: the character rules, typing,
// pasting and focus.
//
// In Libraries/Dialogs.
#include "MaskedEdit.h"

#include "win/NumberText.h"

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
  for (int i = 0; i < strText.GetLength(); ++i) {
    TCHAR c = strText[i];
    if (IsCharAllowed(c, result, FALSE)) result += c;
  }
  return result;
}

BOOL CMaskedEdit::IsCharAllowed(TCHAR& c, CString t, BOOL bTakeTextFromControl) {
  if (bTakeTextFromControl) GetWindowText(t);
  if (m_nMaxLength > 0 && t.GetLength() >= m_nMaxLength && c != VK_BACK) return FALSE;
  if (m_bLowerCase) {
    c = Cp1252ToLower(c);
  } else if (m_bUpperCase) {
    c = Cp1252ToUpper(c);
  }
  unsigned char code = static_cast<unsigned char>(c);
  if (!m_strAllowed.IsEmpty() && m_strAllowed.Find(c) < 0 && code >= 32) return FALSE;
  if (m_bNumeric) {
    BOOL bHasSign = t.FindOneOf("+-") >= 0;
    BOOL bHasSeparator = !m_strSeparators.IsEmpty() && t.FindOneOf(m_strSeparators) >= 0;
    if ((c == '+' || c == '-') && bHasSign) return FALSE;
    m_chDecimal = CurrentDecimalSeparator();
    if (m_strSeparators.Find(c) >= 0 && c != m_chDecimal) c = m_chDecimal;
    if (c == m_chDecimal && bHasSeparator) return FALSE;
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
  if (hData != nullptr) {
    CString text(static_cast<LPCSTR>(::GlobalLock(hData)));
    ::GlobalUnlock(hData);
    for (int i = 0; i < text.GetLength() && m_hWnd != nullptr; ++i) {
      SendMessage(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(text[i])), 1);
    }
  }
  ::CloseClipboard();
  return 0;
}

void CMaskedEdit::OnSetFocus(CWnd* pOldWnd) {
  CEdit::OnSetFocus(pOldWnd);
  if (m_bSelectAllOnFocus) SetSel(0, -1);
}

// MaskedEdit.h - the masked edit control of the dialog library: a
// single-line edit that filters what is typed or pasted (length limit, case,
// allowed characters, and in numeric mode at most one sign and one decimal
// separator, either separator key giving the decimal separator of the
// current C run-time locale).
//
// In Libraries/Dialogs. The numeric fields of the pages and dialogs
// subclass a template edit with it (DDX_Control) and fill it through SetText.
// Invariant: every character reaches the edit only through IsCharAllowed
// (typed keys through OnChar; a paste runs the same check over each of its
// characters in turn, on a copy of the text, and then replaces the
// selection once); the decimal separator is asked from the locale before
// every key and every pasted or set text, so it follows a change of the
// locale.
#pragma once

#include "StdAfx.h"

class CMaskedEdit : public CEdit {
 public:
  CMaskedEdit();
  ~CMaskedEdit() override;

  // The allowed characters; numeric mode off.
  void SetAllowedChars(CString strChars);
  // On: numeric mode with "0123456789+-"; off: numeric mode off, all
  // characters allowed. Empties the separator set.
  void SetIntegerMode(BOOL bInteger);
  // On: numeric mode, allowed "0123456789+-", then ",." (bAnySeparator) or
  // the locale's separator appended to the separator set and the set to the
  // allowed characters; off: numeric mode off, set and allowed emptied.
  void SetNumericMode(BOOL bNumeric, BOOL bAnySeparator);
  // 0: no limit; also the control's text limit.
  void SetMaxLength(int nMaxLength);
  void SetBeep(BOOL bBeep);
  void SetLowerCase(BOOL bLowerCase);
  void SetUpperCase(BOOL bUpperCase);
  void SetSelectAllOnFocus(BOOL bSelectAll);
  // Sets the control's text to FilterText(lpszText).
  void SetText(LPCTSTR lpszText);
  // The characters of the text that pass IsCharAllowed, each tested against
  // the result built so far, in the form the test gives them.
  CString FilterText(CString strText);
  // Whether c may join text t (the control's text when bTakeTextFromControl);
  // may change c (case, the decimal separator).
  BOOL IsCharAllowed(TCHAR& c, CString t, BOOL bTakeTextFromControl);

 protected:
  // What the checks look at in a text: its length and how many signs and
  // separators it holds, kept up to date character by character so that a
  // long paste or SetText costs no scan of the text per character.
  struct TextCounts {
    int nLength = 0;
    int nSigns = 0;
    int nSeparators = 0;
  };
  TextCounts CountsOf(const CString& strText) const;
  // Adds (nStep 1) or takes away (-1) the character c.
  void Count(TCHAR c, int nStep, TextCounts* pCounts) const;
  // IsCharAllowed for a text with these counts, under the locale's decimal
  // separator chDecimal (asked by the caller for each key, once for a
  // pasted or set text).
  BOOL IsCharAllowedIn(TCHAR& c, const TextCounts& counts, char chDecimal);

  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()

  BOOL m_bNumeric;
  int m_nMaxLength;
  CString m_strSeparators;
  TCHAR m_chDecimal;
  CString m_strAllowed;
  BOOL m_bBeep;
  BOOL m_bLowerCase;
  BOOL m_bUpperCase;
  BOOL m_bSelectAllOnFocus;
};

// DialogSupport.h - what the program's dialogs share: translating a dialog
// by its template number, the caption of the program's message boxes,
// reading a number the user typed and the width a list column's texts need.
//
// In the application (zelapp); used by the About, add-point, result-filter,
// select-fluid and pressure-loss dialogs and the fluid and results pages.
// The running application object is a CWinAppEx; without one nothing is
// translated.
#pragma once

#include "afx/Afxwin.h"

// The width a report-view list's column needs to show its widest text, the
// heading included, with the cell's and the heading's margins; 0 for a
// column the list does not have.
int ColumnTextWidth(CListCtrl& list, int nColumn);

// Sets the caption and control texts of pDialog from the translator's entry
// for dialog nDialogId.
void TranslateDialogById(UINT nDialogId, CWnd* pDialog);

// The caption of the program's message boxes: the translated "ZEL EMF",
// ": " and the translated kind ("Error", "Warning", ...).
CString MessageCaption(LPCTSTR lpszKind);

// A message box text and, when the failed file call left an error code,
// the system's reason for it on a second line.
CString WithReason(const CString& strText, DWORD dwError);

// The window's text read as a decimal number the user typed: the whole
// text but for blanks around it, a sign only in front, digits and at most
// one decimal separator, that of the C run-time locale (',' under
// "german") or '.', as the masked number edits let either through. No
// exponent: those edits refuse the letter, so a typed "1.5e-5" stands there
// as "1.5-5", which is no number. TRUE with *pValue the number, or 0 for an
// empty or blank text; FALSE with *pValue 0 for any other text ("1-",
// "1,5,", "-", "12-").
BOOL ReadDecimal(const CWnd& wnd, double* pValue);
// The same number, 0 for a text that is no number.
double ReadDecimal(const CWnd& wnd);

// ReadDecimal of an edit that was filled with FormatSignificant(dShown,
// nDigits, bDropPoint): while its text is still that one (either separator),
// the number is dShown itself, not the rounded digits shown, so that a value
// the user left alone stays what it was.
BOOL ReadShownDecimal(const CWnd& wnd, double dShown, int nDigits, BOOL bDropPoint, double* pValue);

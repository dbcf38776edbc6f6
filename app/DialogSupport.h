// DialogSupport.h - what the program's dialogs share: translating a dialog
// by its template number, the caption of the program's message boxes,
// reading a number the user typed and the width a list column's texts need.
//
// In the application (zelapp); used by the About, add-point, result-filter,
// select-fluid and pressure-loss dialogs and the fluid and results pages. The running application object is a
// CWinAppEx; without one nothing is translated.
#pragma once

#include "win/Afxwin.h"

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

// The window's text read as a decimal number the user typed: the decimal
// separator of the C run-time locale (',' under "german") and '.' both
// count, as the masked number edits let either through; reading stops at
// the first character that does not fit, and text that is no number gives
// 0.
double ReadDecimal(const CWnd& wnd);

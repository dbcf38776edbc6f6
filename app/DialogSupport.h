// DialogSupport.h - what the program's dialogs share: translating a dialog
// by its template number, the caption of the program's message boxes and
// reading a number the user typed.
//
// In the application (zelapp); used by the About, add-point, result-filter,
// select-fluid and pressure-loss dialogs and the fluid and results pages. The running application object is a
// CWinAppEx; without one nothing is translated.
#pragma once

#include "afx/Afxwin.h"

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

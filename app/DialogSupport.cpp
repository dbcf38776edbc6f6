// DialogSupport.cpp - translation, captions and number reading of the
// program's dialogs.
//
// In the application (zelapp).
#include "DialogSupport.h"

#include "NumberFormat.h"
#include "SystemMessage.h"
#include "WinAppEx.h"
#include "win/NumberText.h"

#include <algorithm>

namespace {
// Room beside a column's text for the cell's and the heading's margins.
const int kColumnTextMargin = 16;
}  // namespace

int ColumnTextWidth(CListCtrl& list, int nColumn) {
  char heading[256] = "";
  LVCOLUMN column = {};
  column.mask = LVCF_TEXT;
  column.pszText = heading;
  column.cchTextMax = sizeof(heading);
  if (!list.GetColumn(nColumn, &column)) return 0;
  int cx = list.GetStringWidth(heading);
  for (int r = 0; r < list.GetItemCount(); ++r) cx = std::max(cx, list.GetStringWidth(list.GetItemText(r, nColumn)));
  return cx + kColumnTextMargin;
}

void TranslateDialogById(UINT nDialogId, CWnd* pDialog) {
  const CWinAppEx* pApp = dynamic_cast<CWinAppEx*>(AfxGetApp());
  if (pApp != nullptr) pApp->TranslateDialog(nDialogId, pDialog);
}

CString MessageCaption(LPCTSTR lpszKind) {
  return CWinAppEx::Translate("ZEL EMF") + ": " + CWinAppEx::Translate(lpszKind);
}

CString WithReason(const CString& strText, DWORD dwError) {
  return dwError == ERROR_SUCCESS ? strText : strText + "\n" + SystemErrorText(dwError);
}

BOOL ReadDecimal(const CWnd& wnd, double* pValue) {
  CString strText;
  wnd.GetWindowText(strText);
  if (strText.Trim().IsEmpty()) {
    *pValue = 0.0;
    return TRUE;
  }
  return ParseDecimal(strText, CurrentDecimalSeparator(), pValue);
}

double ReadDecimal(const CWnd& wnd) {
  double dValue = 0.0;
  ReadDecimal(wnd, &dValue);
  return dValue;
}

BOOL ReadShownDecimal(const CWnd& wnd, double dShown, int nDigits, BOOL bDropPoint, double* pValue) {
  CString strText;
  wnd.GetWindowText(strText);
  CString strShown = FormatSignificant(dShown, nDigits, bDropPoint);
  // A page filled under one language may be read under the other.
  strText.Replace(',', '.');
  strShown.Replace(',', '.');
  if (strText == strShown) {
    *pValue = dShown;
    return TRUE;
  }
  return ReadDecimal(wnd, pValue);
}

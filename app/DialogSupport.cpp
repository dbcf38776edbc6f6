// DialogSupport.cpp - translation, captions and number reading of the
// program's dialogs.
//
// In the application (zelapp).
#include "DialogSupport.h"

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

double ReadDecimal(const CWnd& wnd) {
  CString strText;
  wnd.GetWindowText(strText);
  return ParseDouble(strText, CurrentDecimalSeparator());
}

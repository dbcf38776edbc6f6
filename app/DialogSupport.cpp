// DialogSupport.cpp - translation, captions and number reading of the
// program's dialogs.
//
// In the application (zelapp).
#include "DialogSupport.h"

#include "SystemMessage.h"
#include "WinAppEx.h"
#include "win/NumberText.h"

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

double ReadDecimal(const CWnd& wnd) {
  CString strText;
  wnd.GetWindowText(strText);
  return ParseDouble(strText, CurrentDecimalSeparator());
}

// AddPointDlg.h - CAddPointDlg, the dialog that adds one flow point to the
// curve of the selected result item.
//
// In the application (zelapp); the results page runs it with DoModal while
// a result item is selected and shows the item again after IDOK. Template
// IDD_ADD_POINT (146). The flow is entered in the unit of the case's flow
// (g_PhysicalData) and added to the selected item of g_ResultData; the
// dialog closes only when the point was added, and otherwise says why.
#pragma once

#include "afx/Afxwin.h"

#include "MaskedEdit.h"
#include "resource.h"

class CAddPointDlg : public CDialog {
 public:
  enum { IDD = IDD_ADD_POINT };

  explicit CAddPointDlg(CWnd* pParent = nullptr);

  CMaskedEdit m_editFlow;  // IDC_FLOW_VALUE

  // The error lines of an AddDataPoint status, translated, in the order
  // database error, too low, too high, already there; joined by "\n".
  static CString DescribeErrors(int nStatus);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Translates the dialog, shows the flow unit, sets numeric input with
  // either separator and puts the focus on the flow edit (FALSE).
  BOOL OnInitDialog() override;
  // Adds the point: IDOK on success, otherwise an error box and the dialog
  // stays open with the entered text.
  afx_msg void OnBnClickedOk();
  DECLARE_MESSAGE_MAP()
};

// AddPointDlg.cpp - the add-point dialog.
//
// In the application (zelapp).
#include "AddPointDlg.h"

#include "DialogSupport.h"
#include "MIDCalculator.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "WinAppEx.h"

BEGIN_MESSAGE_MAP(CAddPointDlg, CDialog)
ON_BN_CLICKED(IDOK, &CAddPointDlg::OnBnClickedOk)
END_MESSAGE_MAP()

CAddPointDlg::CAddPointDlg(CWnd* pParent) : CDialog(IDD_ADD_POINT, pParent) {}

void CAddPointDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FLOW_VALUE, m_editFlow);
}

BOOL CAddPointDlg::OnInitDialog() {
  // Run only while a result item is selected: there is a curve to add to.
  ASSERT(g_ResultData.m_nSelectedItem >= 0 && g_ResultData.m_nSelectedItem < g_ResultData.GetSize());
  CDialog::OnInitDialog();
  TranslateDialogById(IDD_ADD_POINT, this);
  SetDlgItemText(IDC_FLOW_UNIT_LBL, g_PhysicalData.m_flow.m_strName);
  m_editFlow.SetNumericMode(TRUE, TRUE);
  m_editFlow.SetFocus();
  return FALSE;
}

CString CAddPointDlg::DescribeErrors(int nStatus) {
  static const struct {
    int nBit;
    LPCTSTR lpszText;
  } kErrors[] = {
      {MID_ERROR_NO_COMBINATION, "A database error occurred. See the log file for more details."},
      {MID_ERROR_BELOW_MIN_FLOW, "The entered flow value is too low."},
      {MID_ERROR_ABOVE_MAX_FLOW, "The entered flow value is too high."},
      {MID_ERROR_TOO_CLOSE, "There is already a data-point at this flow value."},
  };
  CString strLines;
  for (const auto& error : kErrors) {
    if ((nStatus & error.nBit) == 0) continue;
    if (!strLines.IsEmpty()) strLines += "\n";
    strLines += CWinAppEx::Translate(error.lpszText);
  }
  return strLines;
}

void CAddPointDlg::OnBnClickedOk() {
  const double dFlow = ReadDecimal(m_editFlow);
  int nStatus = 0;
  const int nSelected = g_ResultData.m_nSelectedItem;
  if (nSelected >= 0 && nSelected < g_ResultData.GetSize()) {
    nStatus = CMIDCalculator::AddDataPoint(g_PhysicalData, g_ResultData[nSelected], dFlow);
  } else {
    // Without a selected item there is no curve to add to; the results page
    // opens the dialog only with one, so this is a database-level fault.
    nStatus = MID_ERROR_NO_COMBINATION;
  }
  if ((nStatus & MID_SUCCESS) != 0) {
    CDialog::OnOK();
    return;
  }
  MessageBox(DescribeErrors(nStatus), CWinAppEx::Translate("Error"), MB_ICONERROR);
}

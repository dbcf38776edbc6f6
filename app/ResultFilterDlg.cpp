// ResultFilterDlg.cpp - the result-filter dialog.
//
// In the application (zelapp).
#include "ResultFilterDlg.h"

#include "ApplicationConfiguration.h"
#include "DialogSupport.h"
#include "NumberFormat.h"

BEGIN_MESSAGE_MAP(CResultFilterDlg, CDialog)
END_MESSAGE_MAP()

namespace {

// The check boxes and the filter flag each one shows.
struct CheckBinding {
  int nId;
  BOOL CResultFilter::*pFlag;
};
const CheckBinding kChecks[] = {
    {IDC_SHOW_OPTIMAL_VELOCITY, &CResultFilter::m_bShowOnlyOptimalVelocity},
    {IDC_HIDE_ERRORS, &CResultFilter::m_bHideErrors},
    {IDC_HIDE_LARGE_FLOWRANGE, &CResultFilter::m_bHideTooLargeFlowRange},
    {IDC_HIDE_SMALL_TURNDOWN, &CResultFilter::m_bHideLowTurndown},
    {IDC_HIDE_SMALL_FLOWRANGE, &CResultFilter::m_bHideTooSmallFlowRange},
};

}  // namespace

CResultFilterDlg::CResultFilterDlg(CWnd* pParent) : CDialog(IDD_FILTER_OPTIONS, pParent) {}

INT_PTR CResultFilterDlg::EditFilter(CResultFilter& filter) {
  m_Filter = filter;
  const INT_PTR nResult = DoModal();
  if (nResult == IDOK) filter = m_Filter;
  return nResult;
}

void CResultFilterDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MIN_TURNDOWN, m_editMinTurndown);
  DDX_Control(pDX, IDC_MAX_FLOW, m_editMaxFlow);
}

BOOL CResultFilterDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  TranslateDialogById(IDD_FILTER_OPTIONS, this);
  for (const CheckBinding& check : kChecks)
    CheckDlgButton(check.nId, m_Filter.*check.pFlag ? BST_CHECKED : BST_UNCHECKED);
  m_editMinTurndown.SetNumericMode(TRUE, TRUE);
  m_editMinTurndown.SetText(FormatSignificant(m_Filter.m_dMinTurndown, -1, FALSE));
  m_editMaxFlow.SetNumericMode(TRUE, TRUE);
  m_Filter.m_dMaxFlowPercent = 100.0;
  m_editMaxFlow.SetText(FormatSignificant(m_Filter.m_dMaxFlowPercent, -1, FALSE));
  return TRUE;
}

void CResultFilterDlg::OnOK() {
  for (const CheckBinding& check : kChecks) m_Filter.*check.pFlag = IsDlgButtonChecked(check.nId) == BST_CHECKED;
  ReadShownDecimal(m_editMinTurndown, m_Filter.m_dMinTurndown, -1, FALSE, &m_Filter.m_dMinTurndown);
  m_Filter.m_dMaxFlowPercent = ReadDecimal(m_editMaxFlow);
  if (m_Filter.m_dMaxFlowPercent < 0.0) m_Filter.m_dMaxFlowPercent = 0.0;
  if (m_Filter.m_dMaxFlowPercent > 100.0) m_Filter.m_dMaxFlowPercent = 100.0;
  g_Configuration.Save(CString());
  CDialog::OnOK();
}

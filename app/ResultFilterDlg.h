// ResultFilterDlg.h - CResultFilterDlg, the dialog that edits the results
// page's result filter.
//
// In the application (zelapp); the results page calls EditFilter with its
// filter. Template IDD_FILTER_OPTIONS (143). The dialog works on its own
// copy (m_Filter) and hands it back only on OK; the size type is carried
// along unchanged. OK also saves the settings file (the filter itself is
// not part of it).
#pragma once

#include "afx/Afxwin.h"

#include "MaskedEdit.h"
#include "ResultFilter.h"
#include "resource.h"

class CResultFilterDlg : public CDialog {
 public:
  enum { IDD = IDD_FILTER_OPTIONS };

  explicit CResultFilterDlg(CWnd* pParent = nullptr);

  // Copies filter into m_Filter, runs the dialog and, only on IDOK, copies
  // m_Filter back. The DoModal result.
  INT_PTR EditFilter(CResultFilter& filter);

  CResultFilter m_Filter;
  CMaskedEdit m_editMinTurndown;  // IDC_MIN_TURNDOWN
  CMaskedEdit m_editMaxFlow;      // IDC_MAX_FLOW

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Translates the dialog and shows m_Filter; the maximum flow always
  // opens at 100.0 %.
  BOOL OnInitDialog() override;
  // Reads the controls into m_Filter (percentage clamped to 0..100), saves
  // the settings file and closes with IDOK.
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

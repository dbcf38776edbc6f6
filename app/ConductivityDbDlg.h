// ConductivityDbDlg.h - CConductivityDbDlg, the dialog that searches the
// electrical-conductivity table by a piece of a fluid's name and shows the
// selected fluid's entries.
//
// In the application (zelapp); the application's command
// ID_UTILITIES_CONDUCTIVITY_DATABASE runs it modally. Template
// IDD_CONDUCTIVITY_DATABASE (145). Reads g_Conductivity, which does not
// change while the dialog runs. Invariant: the entry list shows the fluid
// selected in the fluid list and is hidden while that list is empty.
#pragma once

#include "afx/Afxwin.h"

#include "resource.h"

class CConductivityEntry;

class CConductivityDbDlg : public CDialog {
  DECLARE_DYNAMIC(CConductivityDbDlg)

 public:
  enum { IDD = IDD_CONDUCTIVITY_DATABASE };

  explicit CConductivityDbDlg(CWnd* pParent = nullptr);

  // Lists the fluids whose names contain strSearch (trimmed at both ends,
  // any letter case; an empty text lists all) and selects the first.
  void FillFluidList(CString strSearch);

  // The texts of an entry's row: concentration (2 significant digits),
  // temperature (3 significant digits, negative temperatures included),
  // conductivity (all digits), each empty when the table gives none, and
  // the usability text.
  static void FormatEntry(const CConductivityEntry& entry, CString astrColumns[4]);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnChangeFluidName();
  afx_msg void OnItemchangedList(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  CListCtrl m_listFluids;   // IDC_LIST, item data = index in g_Conductivity.m_aFluids
  CListCtrl m_listEntries;  // IDC_ENTRY_LIST
};

// PageResults.h - CPageResults, the page "Calculate meters" of the main
// dialog: entering it sizes every device combination (unless the results
// came from a data file), lists the devices the result filter lets through,
// and shows for the selected one a graph (accuracy, velocity or pressure
// loss over the flow) with a table of the graph's values.
//
// In the application (zelapp). Invariants: the page keeps no results of its
// own; what it shows follows g_ResultData, g_PhysicalData, m_Filter and
// g_bResultsLoadedFromFile, and the list row selected is the result list's
// selected item, which the print, PDF and e-mail commands use. The page is
// entered only with valid fluid data.
#pragma once

#include "StdAfx.h"

#include "MaskedEdit.h"
#include "Report.h"
#include "ReportView.h"
#include "ResultFilter.h"
#include "TraceLogger.h"
#include "qnBaseDialog.h"

class CResultItem;

class CPageResults : public qnBaseDialog {
  DECLARE_DYNAMIC(CPageResults)

 public:
  explicit CPageResults(CWnd* pParent = nullptr);
  ~CPageResults() override;

  // The page's texts, the three graph tabs and the value table's columns in
  // the current language.
  void Retranslate();
  // Validates the fluid page (its controls read first); FALSE with the
  // error box when a value is not valid.
  BOOL CanEnterPage(int* pError) override;
  // Sizes (unless the results were loaded from a file) and fills the list.
  BOOL OnEnterPage() override;
  // The edit's maximum velocity becomes the result list's (limited to 12).
  BOOL OnLeavePage() override;

  void FillDeviceList();
  void UpdateSelection();
  void ShowGraph(const CResultItem& item);
  void CalculateSizing();
  void UpdateListCaption();
  void UpdateCalculateButton();
  // The maximum velocity in the edit: the stored one while the edit shows it
  // unchanged, else the typed number (0 for a text that is no number).
  double MaxVelocityTyped() const;
  void ClearLists();
  void ClearTable();
  // The value table's two columns with these headings, right aligned, 65
  // pixels: the columns there are kept when there are two.
  void SetValueColumns(const CString (&strHeadings)[2]);

  CTraceLogger m_log;
  double m_dCalcMaxVelocity;
  CListCtrl m_DeviceList;
  CTabCtrl m_GraphTab;
  CReportView m_GraphView;
  CReport m_GraphReport;
  CListCtrl m_ValueTable;
  CMaskedEdit m_MaxVelocityEdit;
  CResultFilter m_Filter;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnItemChangedList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelChangeGraphTab(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnResultFilter();
  afx_msg void OnCalculate();
  afx_msg void OnChangeMaxVelocity();
  afx_msg void OnAddPoint();
  DECLARE_MESSAGE_MAP()

 private:
  // The selected item when there is one the page may show, else null.
  const CResultItem* ShownItem() const;
  // The item at nIndex is hidden by the page's filter (never for loaded
  // results).
  BOOL IsHidden(int nIndex) const;
};

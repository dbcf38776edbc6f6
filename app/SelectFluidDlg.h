// SelectFluidDlg.h - CSelectFluidDlg, the dialog that picks a liquid from the
// fluid catalogue and looks its density and viscosity up for a concentration
// and a temperature.
//
// In the application (zelapp); the fluid-data page calls DoSelect with
// g_PhysicalData. Template IDD_SELECT_FLUID (142). The dialog works on its
// own copy of the physical data and hands it back only when the user leaves
// with "Use values", which is enabled only after a lookup that succeeded.
// The values come from the fluid's property table in the reference
// database (named by the fluid's limits row) by bilinear interpolation
// between the nearest grid keys below and above the wanted concentration
// and temperature. A wanted point outside the table's grid is reported as
// such; nothing is extrapolated.
#pragma once

#include "afx/Afxwin.h"

#include "DataComboBox.h"
#include "MaskedEdit.h"
#include "PhysicalData.h"
#include "TraceLogger.h"
#include "resource.h"

class CSelectFluidDlg : public CDialog {
  DECLARE_DYNAMIC(CSelectFluidDlg)

 public:
  enum { IDD = IDD_SELECT_FLUID };

  // How InterpolateProperties ended (through its optional out argument).
  enum {
    INTERPOLATED = 0,
    OUTSIDE_GRID = 1,  // a wanted value has no grid key on one side
    NO_DATA = 2        // a corner of the grid cell is missing, or a query failed
  };
  // What a neighbour search found (through its optional out argument).
  enum { KEY_FOUND = 0, KEY_NONE = 1, KEY_QUERY_FAILED = 2 };

  explicit CSelectFluidDlg(CWnd* pParent = nullptr);

  // Copies *pData (pData must not be NULL), runs the dialog; on IDOK the
  // working copy is assigned back and the result is TRUE, otherwise *pData
  // is untouched (FALSE).
  // strSearch preselects the best-matching row, by formula when bByFormula.
  BOOL DoSelect(CString strSearch, BOOL bByFormula, CPhysicalData* pData);

  // Checks the edits and the fluid, reads the fluid's limits, interpolates
  // and shows the result or what stopped it in the status text.
  void LookupProperties();
  // Density (kg/m³) and viscosity (mPa.s) at concentration (weight %) and
  // temperature (°C) from the property table; FALSE when the point lies
  // outside the table's grid or a corner cannot be read (*pnOutcome tells
  // which, when given).
  BOOL InterpolateProperties(CString strTable, double dConcentration, double dTemperature, double* pDensity,
                             double* pViscosity, int* pnOutcome = nullptr);
  // The largest key of column at or below value, or the smallest at or
  // above it; 0.0 when there is none or the query fails (logged), which
  // *pnKeyState tells apart when given.
  double FindKeyBelow(CString strTable, CString strColumn, double dValue, int* pnKeyState = nullptr);
  double FindKeyAbove(CString strTable, CString strColumn, double dValue, int* pnKeyState = nullptr);
  // The "dichte" and "viscos" of the row where both columns have their
  // values; FALSE when there is no such row or the query fails (logged).
  BOOL ReadCorner(CString strTable, CString strFirstColumn, double dFirstValue, CString strSecondColumn,
                  double dSecondValue, double* pDensity, double* pViscosity);
  // Takes a list row as the fluid and looks up again; rows outside the list
  // do nothing.
  void SelectListItem(int nRow);

  // The working copy as the dialog holds it now.
  const CPhysicalData& GetPhysicalData() const { return m_physicalData; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnItemchangedList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelchangeTemperatureUnit();
  afx_msg void OnKillfocusTemperature();
  afx_msg void OnKillfocusConcentration();
  DECLARE_MESSAGE_MAP()

  CTraceLogger m_log;
  CMaskedEdit m_editTemperature;         // IDC_TEMPERATURE
  CMaskedEdit m_editConcentration;       // IDC_CONCENTRATION
  CButton m_btnOk;                       // IDOK, "Use values"
  CStatic m_staticStatus;                // IDC_STATUS
  CDataComboBox m_comboTemperatureUnit;  // IDC_SELECT_TEMPERATURE_UNIT
  CListCtrl m_listFluids;                // IDC_LIST
  CPhysicalData m_physicalData;
  CString m_strSearch;
  BOOL m_bByFormula;

 private:
  // The neighbour search of FindKeyBelow and FindKeyAbove.
  double FindKey(const CString& strTable, const CString& strColumn, double dValue, BOOL bBelow, int* pnKeyState);
  // The row of the list that best matches m_strSearch; -1 for none.
  int FindBestRow() const;
  void FitListColumns();
  void SetStatus(const CString& strText);
};

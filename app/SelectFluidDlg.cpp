// SelectFluidDlg.cpp - the select-fluid dialog: opening (unit combo, list,
// best match of the search text), the lookup with its status texts, and the
// neighbour search, corner reads and interpolation on the property table.
//
// In the application (zelapp).
#include "SelectFluidDlg.h"

#include "ApplicationConfiguration.h"
#include "DialogSupport.h"
#include "DynamicRecordSetSqlite.h"
#include "FluidManager.h"
#include "MemoryDatabase.h"
#include "NumberFormat.h"
#include "TraceLog.h"
#include "UnitManager.h"
#include "WinAppEx.h"

IMPLEMENT_DYNAMIC(CSelectFluidDlg, CDialog)

BEGIN_MESSAGE_MAP(CSelectFluidDlg, CDialog)
ON_NOTIFY(NM_CLICK, IDC_LIST, &CSelectFluidDlg::OnClickList)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, &CSelectFluidDlg::OnItemchangedList)
ON_CBN_SELCHANGE(IDC_SELECT_TEMPERATURE_UNIT, &CSelectFluidDlg::OnSelchangeTemperatureUnit)
ON_EN_KILLFOCUS(IDC_TEMPERATURE, &CSelectFluidDlg::OnKillfocusTemperature)
ON_EN_KILLFOCUS(IDC_CONCENTRATION, &CSelectFluidDlg::OnKillfocusConcentration)
END_MESSAGE_MAP()

CSelectFluidDlg::CSelectFluidDlg(CWnd* pParent)
    : CDialog(IDD_SELECT_FLUID, pParent),
      m_log(CTraceLog::GetInstance()->GetLogger("CSelectFluidDlg", TRACELEVEL_PARENT)),
      m_bByFormula(FALSE) {}

BOOL CSelectFluidDlg::DoSelect(CString strSearch, BOOL bByFormula, CPhysicalData* pData) {
  ASSERT(pData != nullptr);
  m_physicalData = *pData;
  m_strSearch = strSearch;
  m_bByFormula = bByFormula;
  if (DoModal() != IDOK) return FALSE;
  *pData = m_physicalData;
  return TRUE;
}

void CSelectFluidDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TEMPERATURE, m_editTemperature);
  DDX_Control(pDX, IDC_CONCENTRATION, m_editConcentration);
  DDX_Control(pDX, IDOK, m_btnOk);
  DDX_Control(pDX, IDC_STATUS, m_staticStatus);
  DDX_Control(pDX, IDC_SELECT_TEMPERATURE_UNIT, m_comboTemperatureUnit);
  DDX_Control(pDX, IDC_LIST, m_listFluids);
}

// ---- opening -------------------------------------------------------------------------

BOOL CSelectFluidDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  TranslateDialogById(IDD_SELECT_FLUID, this);

  CUnitManager* pUnits = CUnitManager::GetInstance();
  pUnits->FillComboBox(&m_comboTemperatureUnit, UNIT_TYPE_TEMPERATURE, 0, FALSE, FALSE);
  if (!m_comboTemperatureUnit.SelectByData(static_cast<DWORD_PTR>(m_physicalData.m_temperature.m_nId))) {
    CUnit configured;
    if (pUnits->GetUnit(configured, g_Configuration.GetInt("units", "temperature"), UNIT_TYPE_TEMPERATURE))
      m_comboTemperatureUnit.SelectByData(static_cast<DWORD_PTR>(configured.m_nId));
  }

  m_editTemperature.SetNumericMode(TRUE, TRUE);
  m_editConcentration.SetNumericMode(TRUE, TRUE);

  m_listFluids.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  m_listFluids.InsertColumn(0, CWinAppEx::Translate("Fluid"), LVCFMT_LEFT, 140);
  m_listFluids.InsertColumn(1, CWinAppEx::Translate("Formula"), LVCFMT_LEFT, 70);

  CFluidManager* pFluids = CFluidManager::GetInstance();
  if (!pFluids->LoadFluids(CWinAppEx::GetCurrentLanguage(), !m_bByFormula)) {
    m_log.SetLocation(__LINE__, __FILE_NAME__);
    m_log.Error("Failed to load fluids");
    MessageBox(CWinAppEx::Translate("The fluid list could not be loaded."), MessageCaption("Error"), MB_ICONERROR);
  }
  CFluidPtrArray aLiquids;
  pFluids->GetFluidsOfType(aLiquids, FLUID_TYPE_LIQUID, FALSE);
  for (INT_PTR i = 0; i < aLiquids.GetSize(); ++i) {
    const int nRow = m_listFluids.InsertItem(static_cast<int>(i), aLiquids[i]->m_strName);
    m_listFluids.SetItemText(nRow, 1, aLiquids[i]->m_strFormula);
  }
  FitListColumns();

  const int nBest = FindBestRow();
  if (nBest >= 0) {
    // Selecting notifies OnItemchangedList, which takes the row.
    m_listFluids.SetItemState(nBest, LVIS_SELECTED, LVIS_SELECTED);
    m_listFluids.SetSelectionMark(nBest);
    m_listFluids.EnsureVisible(nBest, FALSE);
  }

  m_editConcentration.SetText(FormatSignificant(100.0, -1, FALSE));
  m_editTemperature.SetText(FormatSignificant(m_physicalData.m_temperature.m_dValue, -1, FALSE));
  LookupProperties();
  return TRUE;
}

void CSelectFluidDlg::FitListColumns() {
  // Long names are not cut: each column is as wide as its widest text (never
  // narrower than it starts). When both fit the list's inner width (inside
  // its frame, beside the vertical bar when the rows need one) they share
  // it: the names' column takes what is left, or, where the texts fit only
  // with less room beside them than a column is given, each keeps its text
  // and half of the room there is. So the columns span the list and no
  // horizontal bar covers its last row; otherwise the list scrolls sideways.
  const int kStartWidths[] = {140, 70};
  const int kSpareMargin = 4;  // of the room a column leaves beside its text
  CRect rcList;
  m_listFluids.GetClientRect(&rcList);
  int cxInner = rcList.Width() - 2 * GetSystemMetrics(SM_CXEDGE);
  if (m_listFluids.GetItemCount() > m_listFluids.GetCountPerPage()) cxInner -= GetSystemMetrics(SM_CXVSCROLL);
  int acx[2], acxTight[2];
  for (int nColumn = 0; nColumn < 2; ++nColumn) {
    const int cxText = ColumnTextWidth(m_listFluids, nColumn);
    acx[nColumn] = std::max(kStartWidths[nColumn], cxText);
    acxTight[nColumn] = std::max(kStartWidths[nColumn], cxText - kSpareMargin);
  }
  if (acx[0] + acx[1] <= cxInner) {
    acx[0] = cxInner - acx[1];
  } else if (acxTight[0] + acxTight[1] <= cxInner) {
    acx[1] = acxTight[1] + (cxInner - acxTight[0] - acxTight[1]) / 2;
    acx[0] = cxInner - acx[1];
  }
  for (int nColumn = 0; nColumn < 2; ++nColumn) m_listFluids.SetColumnWidth(nColumn, acx[nColumn]);
}

int CSelectFluidDlg::FindBestRow() const {
  CString strSearch = m_strSearch;
  strSearch.MakeLower();
  const int nLength = strSearch.GetLength();
  int nMatched = 0;
  int nBest = -1;
  for (int nRow = 0; nRow < m_listFluids.GetItemCount(); ++nRow) {
    CString strKey = m_listFluids.GetItemText(nRow, m_bByFormula ? 1 : 0);
    strKey.MakeLower();
    strKey.TrimLeft();
    // The run only grows: a later row must beat the best run so far.
    while (nMatched < nLength && strKey.Left(nMatched + 1) == strSearch.Left(nMatched + 1)) {
      ++nMatched;
      nBest = nRow;
    }
  }
  return nBest;
}

// ---- notifications ---------------------------------------------------------------------

void CSelectFluidDlg::OnClickList(NMHDR*, LRESULT* pResult) {
  SelectListItem(m_listFluids.GetSelectionMark());
  *pResult = 0;
}

void CSelectFluidDlg::OnItemchangedList(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMLISTVIEW* pView = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
  if ((pView->uNewState & LVIS_SELECTED) != 0) SelectListItem(pView->iItem);
  *pResult = 0;
}

void CSelectFluidDlg::OnSelchangeTemperatureUnit() { LookupProperties(); }
void CSelectFluidDlg::OnKillfocusTemperature() { LookupProperties(); }
void CSelectFluidDlg::OnKillfocusConcentration() { LookupProperties(); }

void CSelectFluidDlg::SelectListItem(int nRow) {
  if (nRow < 0 || nRow >= m_listFluids.GetItemCount()) return;
  m_physicalData.m_strFluidName = m_listFluids.GetItemText(nRow, 0);
  m_physicalData.m_strFluidFormula = m_listFluids.GetItemText(nRow, 1);
  LookupProperties();
}

// ---- lookup ----------------------------------------------------------------------------

void CSelectFluidDlg::SetStatus(const CString& strText) { m_staticStatus.SetWindowText(strText); }

void CSelectFluidDlg::LookupProperties() {
  SetDlgItemText(IDC_DENSITY, "");
  SetDlgItemText(IDC_VISCOSITY, "");
  m_btnOk.EnableWindow(FALSE);

  // A text that is no number ("20-") is asked for again as an empty one is.
  CString strTemperature, strConcentration;
  m_editTemperature.GetWindowText(strTemperature);
  m_editConcentration.GetWindowText(strConcentration);
  CUnitValue& temperature = m_physicalData.m_temperature;
  double dTemperatureValue = 0.0, dConcentration = 0.0;
  const BOOL bTemperature = !strTemperature.IsEmpty() &&
                            ReadShownDecimal(m_editTemperature, temperature.m_dValue, -1, FALSE, &dTemperatureValue);
  const BOOL bConcentration = !strConcentration.IsEmpty() && ReadDecimal(m_editConcentration, &dConcentration);
  if (!bTemperature || !bConcentration) {
    CString strStatus;
    if (!bTemperature) strStatus = CWinAppEx::Translate("Please specify the temperature.");
    if (!bConcentration) {
      if (!strStatus.IsEmpty()) strStatus += "\n";
      strStatus += CWinAppEx::Translate("Please specify the concentration.");
    }
    SetStatus(strStatus);
    return;
  }
  if (m_physicalData.m_strFluidName.IsEmpty()) {
    SetStatus(CWinAppEx::Translate("Please select a fluid"));
    return;
  }

  // The copy takes the entered temperature and concentration even when a
  // later step stops.
  CUnitManager* pUnits = CUnitManager::GetInstance();
  CUnit unit;
  pUnits->GetUnitById(unit, static_cast<int>(m_comboTemperatureUnit.GetSelectedData()));
  static_cast<CUnit&>(temperature) = unit;
  temperature.m_dValue = dTemperatureValue;
  CUnitManager::ConvertToBase(&temperature.m_dBaseValue, dTemperatureValue, unit, temperature.m_nReference);
  // The reference data's °C has the offset 273, so 273 (not 273.15) comes off.
  const double dCelsius = temperature.m_dBaseValue - 273.0;
  m_physicalData.m_dConcentration = dConcentration;

  CString strSql;
  strSql.Format(
      "SELECT Key_MDB_MinMaxValues.*, Mas_MDB_Medium.Description FROM Key_MDB_MinMaxValues "
      "INNER JOIN Mas_MDB_Medium ON Key_MDB_MinMaxValues.FK_Medium = Mas_MDB_Medium.ID "
      "WHERE Mas_MDB_Medium.Description = '%s'",
      DoubleSqlChar(m_physicalData.m_strFluidName, '\'').GetString());
  CDynamicRecordSetSqlite rs;
  if (!rs.Open(CMemoryDatabase::GetInstance()->GetHandle(), strSql)) {
    m_log.SetLocation(__LINE__, __FILE_NAME__);
    m_log.Error("query failed '%s'", strSql.GetString());
    SetStatus(CWinAppEx::Translate("Could not find fluid in database"));
    return;
  }
  if (!rs.MoveNext()) {
    SetStatus(CWinAppEx::Translate("Could not find fluid in database"));
    return;
  }
  const double dMinCon = rs.GetDouble("MinCon");
  const double dMaxCon = rs.GetDouble("MaxCon");
  if ((dConcentration < dMinCon || dConcentration > dMaxCon) && !(dMinCon == 0.0 && dMaxCon == 0.0)) {
    CString strStatus;
    strStatus.Format(CWinAppEx::TranslateFormat("The concentration has to be between %.2f %% and %.2f %%"), dMinCon,
                     dMaxCon);
    SetStatus(strStatus);
    return;
  }
  const double dMinTemp = rs.GetDouble("MinTemp");
  const double dMaxTemp = rs.GetDouble("MaxTemp");
  if ((dCelsius < dMinTemp || dCelsius > dMaxTemp) && !(dMinTemp == 0.0 && dMaxTemp == 0.0)) {
    CString strStatus;
    strStatus.Format(CWinAppEx::TranslateFormat("The temperature has to be between %.2f \xb0"
                                                "C and %.2f \xb0"
                                                "C"),
                     dMinTemp, dMaxTemp);
    SetStatus(strStatus);
    return;
  }
  const CString strTable = rs.GetString("Table_Name");
  rs.Close();

  double dDensity = 0.0, dViscosity = 0.0;
  int nOutcome = INTERPOLATED;
  if (!InterpolateProperties(strTable, dConcentration, dCelsius, &dDensity, &dViscosity, &nOutcome)) {
    SetStatus(CWinAppEx::Translate(
        nOutcome == OUTSIDE_GRID ? "The concentration or the temperature lies outside the data table of this fluid."
                                 : "No data found."));
    return;
  }

  SetDlgItemText(IDC_DENSITY, FormatSignificant(dDensity, 5, FALSE));
  SetDlgItemText(IDC_VISCOSITY, FormatSignificant(dViscosity, 5, FALSE));
  struct {
    CUnitValue& value;
    double dValue;
    int nDbIndex;
    int nType;
  } results[] = {{m_physicalData.m_density, dDensity, UNIT_DB_DENSITY_KG_M3, UNIT_TYPE_DENSITY},
                 {m_physicalData.m_viscosity, dViscosity, UNIT_DB_VISCOSITY_MPAS, UNIT_TYPE_VISCOSITY}};
  for (auto& result : results) {
    CUnit resultUnit;
    pUnits->GetUnit(resultUnit, result.nDbIndex, result.nType);
    static_cast<CUnit&>(result.value) = resultUnit;
    result.value.m_dValue = result.dValue;
    CUnitManager::ConvertToBase(&result.value.m_dBaseValue, result.dValue, resultUnit, PRESSURE_REFERENCE_NONE);
  }

  if (dDensity == 0.0 || dViscosity == 0.0) {
    SetStatus(CWinAppEx::Translate("Density or viscosity were zero."));
    return;
  }
  SetStatus(CWinAppEx::Translate("Data lookup sucessful."));
  m_btnOk.EnableWindow(TRUE);
}

// ---- the property table ----------------------------------------------------------------

double CSelectFluidDlg::FindKeyBelow(CString strTable, CString strColumn, double dValue, int* pnKeyState) {
  return FindKey(strTable, strColumn, dValue, TRUE, pnKeyState);
}

double CSelectFluidDlg::FindKeyAbove(CString strTable, CString strColumn, double dValue, int* pnKeyState) {
  return FindKey(strTable, strColumn, dValue, FALSE, pnKeyState);
}

double CSelectFluidDlg::FindKey(const CString& strTable, const CString& strColumn, double dValue, BOOL bBelow,
                                int* pnKeyState) {
  int nKeyStateUnused = KEY_NONE;
  int& nKeyState = pnKeyState != nullptr ? *pnKeyState : nKeyStateUnused;
  nKeyState = KEY_QUERY_FAILED;
  CString strSql;
  strSql.Format(
      bBelow ? "SELECT * FROM %s WHERE (%s<=%s) ORDER BY %s DESC" : "SELECT * FROM %s WHERE (%s>=%s) ORDER BY %s ASC",
      strTable.GetString(), strColumn.GetString(), FormatSignificantDot(dValue, -1, FALSE).GetString(),
      strColumn.GetString());
  CDynamicRecordSetSqlite rs;
  // The table name comes from the reference data; one that is not a plain
  // name is not put into SQL text at all.
  if (!IsPlainSqlName(strTable) || !IsPlainSqlName(strColumn) ||
      !rs.Open(CMemoryDatabase::GetInstance()->GetHandle(), strSql)) {
    m_log.SetLocation(__LINE__, __FILE_NAME__);
    m_log.Error("query failed '%s'", strSql.GetString());
    return 0.0;
  }
  double dKey = 0.0;
  nKeyState = KEY_NONE;
  if (rs.MoveNext()) {
    dKey = rs.GetDouble(strColumn);
    nKeyState = KEY_FOUND;
  }
  rs.Close();
  return dKey;
}

BOOL CSelectFluidDlg::ReadCorner(CString strTable, CString strFirstColumn, double dFirstValue, CString strSecondColumn,
                                 double dSecondValue, double* pDensity, double* pViscosity) {
  CString strSql;
  strSql.Format("SELECT * FROM %s WHERE (%s=%s) AND (%s=%s)", strTable.GetString(), strFirstColumn.GetString(),
                FormatSignificantDot(dFirstValue, -1, FALSE).GetString(), strSecondColumn.GetString(),
                FormatSignificantDot(dSecondValue, -1, FALSE).GetString());
  CDynamicRecordSetSqlite rs;
  if (!IsPlainSqlName(strTable) || !IsPlainSqlName(strFirstColumn) || !IsPlainSqlName(strSecondColumn) ||
      !rs.Open(CMemoryDatabase::GetInstance()->GetHandle(), strSql)) {
    m_log.SetLocation(__LINE__, __FILE_NAME__);
    m_log.Error("query failed '%s'", strSql.GetString());
    return FALSE;
  }
  const BOOL bFound = rs.MoveNext();
  if (bFound) {
    *pDensity = rs.GetDouble("dichte");
    *pViscosity = rs.GetDouble("viscos");
  }
  rs.Close();
  return bFound;
}

BOOL CSelectFluidDlg::InterpolateProperties(CString strTable, double dConcentration, double dTemperature,
                                            double* pDensity, double* pViscosity, int* pnOutcome) {
  int nOutcomeUnused = INTERPOLATED;
  int& nOutcome = pnOutcome != nullptr ? *pnOutcome : nOutcomeUnused;
  nOutcome = INTERPOLATED;

  // The grid: points 1 to 4 are the corners read from the table, 5 and 6
  // the wanted concentration on the lower and upper temperature line, 7 the
  // result. Each point is concentration, temperature, density, viscosity.
  enum { CON, TEMP, DENSITY, VISCOSITY };
  double grid[7][4] = {};
  int anKeyState[4] = {KEY_FOUND, KEY_FOUND, KEY_FOUND, KEY_FOUND};
  const double c0 = FindKeyBelow(strTable, "gew_vol", dConcentration, &anKeyState[0]);
  const double t0 = FindKeyBelow(strTable, "temp", dTemperature, &anKeyState[1]);
  const double c1 = FindKeyAbove(strTable, "gew_vol", dConcentration, &anKeyState[2]);
  const double t1 = FindKeyAbove(strTable, "temp", dTemperature, &anKeyState[3]);
  // A missing key would stand in as 0.0 and pull the result toward it: the
  // wanted point lies outside the table's grid, which is no result. A
  // failed search is no data at all.
  for (int nKeyState : anKeyState) {
    if (nKeyState != KEY_FOUND) {
      nOutcome = nKeyState == KEY_NONE ? OUTSIDE_GRID : NO_DATA;
      return FALSE;
    }
  }

  const double corners[4][2] = {{c0, t0}, {c0, t1}, {c1, t0}, {c1, t1}};
  for (int i = 0; i < 4; ++i) {
    grid[i][CON] = corners[i][0];
    grid[i][TEMP] = corners[i][1];
    if (!ReadCorner(strTable, "gew_vol", corners[i][0], "temp", corners[i][1], &grid[i][DENSITY],
                    &grid[i][VISCOSITY])) {
      nOutcome = NO_DATA;
      return FALSE;
    }
  }

  // Linear between points a and b (at keys ka and kb) at x, for density and
  // viscosity; equal keys take b's values.
  auto between = [&grid](int nTarget, int a, int b, double ka, double kb, double x) {
    for (int v : {DENSITY, VISCOSITY})
      grid[nTarget][v] = ka == kb ? grid[b][v] : grid[a][v] + (x - ka) * (grid[b][v] - grid[a][v]) / (kb - ka);
  };
  grid[4][CON] = dConcentration;
  grid[4][TEMP] = t0;
  between(4, 0, 2, c0, c1, dConcentration);
  grid[5][CON] = dConcentration;
  grid[5][TEMP] = t1;
  between(5, 1, 3, c0, c1, dConcentration);
  grid[6][CON] = dConcentration;
  grid[6][TEMP] = dTemperature;
  between(6, 4, 5, t0, t1, dTemperature);

  *pDensity = grid[6][DENSITY];
  *pViscosity = grid[6][VISCOSITY];
  return TRUE;
}

// PageResults.cpp - the results page: the sizing run on entry, the device
// list under the result filter, the graph of the selected device in the
// report view with its value table, recalculation with another maximum
// velocity and the added flow point.
//
// In the application (zelapp). A result loaded from a data file is shown
// and can be selected (and so printed) even when the page's filter would
// hide it: the filter applies only to results of the page's own sizing run.
#include "PageResults.h"

#include <algorithm>

#include "AddPointDlg.h"
#include "ApplicationConfiguration.h"
#include "DialogSupport.h"
#include "GraphBuilder.h"
#include "MIDCalculator.h"
#include "MemoryDatabase.h"
#include "NumberFormat.h"
#include "PhysicalData.h"
#include "ResultData.h"
#include "ResultFilterDlg.h"
#include "SystemMessage.h"
#include "TraceLog.h"
#include "UnitManager.h"
#include "ZELMIDApp.h"
#include "ZELVORDlg.h"
#include "resource.h"

namespace {
// The value index shown over the flow by each graph tab.
const int kTabValueIndex[] = {3, 1, 2};
const char* const kTabLabels[] = {"Accuracy", "Velocity", "Pressure loss"};
const int kGraphWidth = 800;
const int kGraphHeight = 600;

// Widens or narrows each column of a report-view list to its widest text,
// the heading included, so that no text is cut.
void FitColumnsToText(CListCtrl& list) {
  for (int c = 0;; ++c) {
    const int cx = ColumnTextWidth(list, c);
    if (cx == 0) break;
    list.SetColumnWidth(c, cx);
  }
}
}  // namespace

IMPLEMENT_DYNAMIC(CPageResults, qnBaseDialog)

BEGIN_MESSAGE_MAP(CPageResults, qnBaseDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, &CPageResults::OnItemChangedList)
ON_NOTIFY(TCN_SELCHANGE, IDC_GRAPH_TAB, &CPageResults::OnSelChangeGraphTab)
ON_WM_SHOWWINDOW()
ON_BN_CLICKED(IDC_RESULT_FILTER, &CPageResults::OnResultFilter)
ON_BN_CLICKED(IDC_CALCULATE, &CPageResults::OnCalculate)
ON_EN_CHANGE(IDC_MAX_VELOCITY, &CPageResults::OnChangeMaxVelocity)
ON_BN_CLICKED(IDC_ADD_POINT, &CPageResults::OnAddPoint)
END_MESSAGE_MAP()

CPageResults::CPageResults(CWnd* pParent)
    : qnBaseDialog(IDD_PAGE_RESULTS, pParent, TRUE),
      m_log(CTraceLog::GetInstance()->GetLogger("CPageResults", TRACELEVEL_PARENT)),
      m_dCalcMaxVelocity(0.0) {}

CPageResults::~CPageResults() = default;

void CPageResults::DoDataExchange(CDataExchange* pDX) {
  qnBaseDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_DeviceList);
  DDX_Control(pDX, IDC_GRAPH_TAB, m_GraphTab);
  DDX_Control(pDX, IDC_TABLE, m_ValueTable);
  DDX_Control(pDX, IDC_MAX_VELOCITY, m_MaxVelocityEdit);
}

BOOL CPageResults::OnInitDialog() {
  qnBaseDialog::OnInitDialog();

  CRect rcGraph;
  CWnd* pPlaceholder = GetDlgItem(IDC_GRAPH);
  pPlaceholder->GetWindowRect(&rcGraph);
  ScreenToClient(&rcGraph);
  m_GraphView.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rcGraph, this, 0);
  m_GraphView.SetFitToWindow(TRUE);

  m_DeviceList.InsertColumn(0, theApp.Translate("Device"), LVCFMT_LEFT, 120);
  m_DeviceList.InsertColumn(1, theApp.Translate("Nominal size"), LVCFMT_LEFT, 60);
  m_DeviceList.InsertColumn(2, theApp.Translate("Flow range"), LVCFMT_LEFT, 120);
  m_DeviceList.SetExtendedStyle(m_DeviceList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

  // The device list spans the page and takes a fifth of any added height;
  // the graph below it takes the rest of the height and all of the added
  // width. The value table beside the graph keeps its width (its columns
  // fit it) and moves with the right edge.
  const ANCHOR listBottom = ANCHOR_PERCENT(100, 20);
  const ANCHOR graphTop = ANCHOR_PERCENT(0, 20);
  const ANCHOR tableTop = ANCHOR_PERCENT(100, 20);
  AddAnchor(IDC_HLINE1, TOP_LEFT, TOP_RIGHT);
  AddAnchor(IDC_LIST, TOP_LEFT, listBottom);
  AddAnchor(IDC_NO_DEVICE_NOTICE, TOP_LEFT, TOP_RIGHT);
  AddAnchor(IDC_GRAPH_TAB, graphTop, BOTTOM_RIGHT);
  AddAnchor(m_GraphView.GetSafeHwnd(), graphTop, BOTTOM_RIGHT);
  AddAnchor(IDC_TABLE, tableTop, BOTTOM_RIGHT);
  AddAnchor(IDC_ADD_POINT, TOP_RIGHT);

  m_Filter.SetDefaults();
  m_MaxVelocityEdit.SetNumericMode(TRUE, TRUE);
  Retranslate();
  return TRUE;
}

void CPageResults::Retranslate() {
  theApp.TranslateDialog(IDD_PAGE_RESULTS, this);
  if (m_GraphTab.GetSafeHwnd() == nullptr) return;
  // The device list's fixed headings follow the language too.
  const char* const aHeadings[] = {"Device", "Nominal size"};
  for (int i = 0; i < 2; ++i) {
    CString strHeading = theApp.Translate(aHeadings[i]);
    LVCOLUMN column = {};
    column.mask = LVCF_TEXT;
    column.pszText = strHeading.GetBuffer();
    m_DeviceList.SetColumn(i, &column);
    strHeading.ReleaseBuffer();
  }
  m_GraphTab.DeleteAllItems();
  for (int i = 0; i < 3; ++i) m_GraphTab.InsertItem(i, theApp.Translate(kTabLabels[i]));
  // Two columns until the next graph rebuilds the table (none are added to
  // the ones already there).
  ClearTable();
  for (int i = 0; i < 2; ++i) m_ValueTable.InsertColumn(0, theApp.Translate("Value"), LVCFMT_RIGHT, 65);
  FitColumnsToText(m_ValueTable);
  FitColumnsToText(m_DeviceList);
  UpdateListCaption();
}

BOOL CPageResults::CanEnterPage(int* pError) {
  if (pError != nullptr) *pError = 0;
  if (theApp.m_pMainDlg == nullptr) return TRUE;
  CString strErrors;
  if (theApp.m_pMainDlg->m_PageFluid.Validate(&strErrors, TRUE)) return TRUE;
  ::MessageBox(m_hWnd, strErrors, MessageCaption("Error"), MB_OK | MB_ICONERROR);
  return FALSE;
}

BOOL CPageResults::OnEnterPage() {
  ClearLists();
  // Results read from a file are shown as read only while the case is still
  // the file's.
  if (g_bResultsLoadedFromFile && !theApp.m_SizedCase.Fits()) g_bResultsLoadedFromFile = 0;
  if (!g_bResultsLoadedFromFile) CalculateSizing();
  m_MaxVelocityEdit.SetWindowText(FormatSignificant(g_ResultData.m_dMaxVelocity, -1, TRUE));
  FillDeviceList();
  UpdateListCaption();
  return TRUE;
}

BOOL CPageResults::OnLeavePage() {
  g_ResultData.SetMaxVelocity(MaxVelocityTyped());
  return TRUE;
}

double CPageResults::MaxVelocityTyped() const {
  // Shown as OnEnterPage shows it; a text that is no number is 0, which the
  // result list takes as its default.
  double dVelocity = 0.0;
  ReadShownDecimal(m_MaxVelocityEdit, g_ResultData.m_dMaxVelocity, -1, TRUE, &dVelocity);
  return dVelocity;
}

void CPageResults::CalculateSizing() {
  m_dCalcMaxVelocity = g_ResultData.m_dMaxVelocity;
  theApp.DoWaitCursor(1);
  CUnit velocityUnit;
  CUnitManager::GetInstance()->GetUnit(velocityUnit, g_Configuration.GetInt("units", "velocity"), 7);
  CMIDCalculator::CalculateAll(g_PhysicalData, g_ResultData, &velocityUnit);
  theApp.m_SizedCase.Remember();
  theApp.DoWaitCursor(-1);
}

BOOL CPageResults::IsHidden(int nIndex) const {
  return !g_bResultsLoadedFromFile && g_ResultData[nIndex].IsFilteredOut(m_Filter, g_PhysicalData);
}

void CPageResults::FillDeviceList() {
  theApp.DoWaitCursor(1);
  m_DeviceList.DeleteAllItems();
  m_DeviceList.DeleteColumn(2);
  CString strHeading = theApp.Translate("Flow range");
  if (g_ResultData.GetSize() > 0) strHeading += " [" + g_ResultData[0].m_flowUnit.m_strName + "]";
  m_DeviceList.InsertColumn(2, strHeading, LVCFMT_LEFT, 120);

  CMemoryDatabase* pDb = CMemoryDatabase::GetInstance();
  for (int i = 0; i < g_ResultData.GetSize(); ++i) {
    if (IsHidden(i)) continue;
    const CResultItem& item = g_ResultData[i];
    const int nRow = m_DeviceList.InsertItem(m_DeviceList.GetItemCount(), item.GetDeviceString(FALSE));
    m_DeviceList.SetItemData(nRow, static_cast<DWORD_PTR>(i));
    m_DeviceList.SetItemText(nRow, 1, pDb->LookupName(item.m_nSizeId, "mid_sizes", "size"));
    m_DeviceList.SetItemText(nRow, 2,
                             FormatSignificant(item.m_minValues.m_dFlow, 5, TRUE) + " - " +
                                 FormatSignificant(item.m_maxValues.m_dFlow, 5, TRUE));
    if (i == g_ResultData.m_nSelectedItem) m_DeviceList.SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
  }
  FitColumnsToText(m_DeviceList);
  // A sizing that lets no device through says so over the empty list.
  const BOOL bNoDevice = !g_bResultsLoadedFromFile && m_DeviceList.GetItemCount() == 0;
  GetDlgItem(IDC_NO_DEVICE_NOTICE)->ShowWindow(bNoDevice ? SW_SHOW : SW_HIDE);
  UpdateSelection();
  theApp.DoWaitCursor(-1);
}

const CResultItem* CPageResults::ShownItem() const {
  const int n = g_ResultData.m_nSelectedItem;
  if (n < 0 || n >= g_ResultData.GetSize() || IsHidden(n)) return nullptr;
  return &g_ResultData[n];
}

void CPageResults::UpdateSelection() {
  const CResultItem* pItem = ShownItem();
  if (pItem != nullptr) {
    GetDlgItem(IDC_ADD_POINT)->ShowWindow(SW_SHOW);
    ShowGraph(*pItem);
    return;
  }
  if (theApp.m_pMainDlg != nullptr) theApp.m_pMainDlg->EnableResultCommands(FALSE);
  GetDlgItem(IDC_ADD_POINT)->ShowWindow(SW_HIDE);
  m_GraphView.ShowWindow(SW_HIDE);
  m_ValueTable.ShowWindow(SW_HIDE);
}

void CPageResults::ShowGraph(const CResultItem& item) {
  if (theApp.m_pMainDlg != nullptr) theApp.m_pMainDlg->EnableResultCommands(TRUE);
  const int nTab = m_GraphTab.GetCurSel();
  if (nTab < 0 || nTab > 2) return;
  const int nValue = kTabValueIndex[nTab];
  m_GraphView.ShowWindow(SW_SHOW);
  m_ValueTable.ShowWindow(SW_SHOW);

  m_GraphReport.Clear();
  m_GraphView.SetReport(nullptr);
  const CRect rcArea(0, 0, kGraphWidth, kGraphHeight);
  CGraphBuilder builder;
  const CString strDocument = CGraphBuilder::MakeGraphDocument(builder.Build(item, rcArea, nValue), rcArea);
  CString strTemp;
  if (!CWinAppEx::MakeTempFileName(strTemp, "mid_")) {
    ::MessageBox(m_hWnd,
                 theApp.Translate("Could not create temporary file.\nThe graph may not be displayed correctly."),
                 theApp.Translate("Error"), MB_OK | MB_ICONERROR);
  } else {
    // A graph that could not be written or read back is not shown (an empty
    // or partial graph would be a wrong one); the log says why.
    BOOL bLoaded = FALSE;
    try {
      CStdioFile file(strTemp, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
      file.WriteString(strDocument);
      file.Close();
      bLoaded = m_GraphReport.LoadFromFile(strTemp);
      if (!bLoaded) TRACE_LOCATION(m_log).Error("could not read the graph back from '%s'", strTemp.GetString());
    } catch (CFileException* e) {
      TRACE_LOCATION(m_log).Error("could not write the graph file '%s': %s", strTemp.GetString(),
                                  SystemErrorText(static_cast<DWORD>(e->m_lOsError)).GetString());
      e->Delete();
    }
    if (bLoaded) m_GraphView.SetReport(&m_GraphReport);
    m_GraphView.Invalidate();
    ::DeleteFile(strTemp);
  }

  m_ValueTable.SetRedraw(FALSE);
  m_ValueTable.DeleteAllItems();
  CString strHeadings[2];
  strHeadings[0].Format("%s [%s]", (LPCTSTR)CResultItem::GetValueLabel(0, theApp.GetLanguage(), FALSE, FALSE),
                        (LPCTSTR)item.GetUnitLabel(0));
  strHeadings[1] = CResultItem::GetValueLabel(nValue, theApp.GetLanguage(), FALSE, FALSE);
  if (!item.GetUnitLabel(nValue).IsEmpty()) strHeadings[1] += " [" + item.GetUnitLabel(nValue) + "]";
  SetValueColumns(strHeadings);
  double dLastVelocity = -1.0;
  for (int i = 0; i < item.m_arrPoints.GetSize(); ++i) {
    const CResultPoint& point = item.m_arrPoints[i];
    const double dVelocity = RoundSignificant(point.m_dVelocity, 6);
    if (dVelocity == dLastVelocity) continue;
    dLastVelocity = dVelocity;
    const int nRow = m_ValueTable.InsertItem(m_ValueTable.GetItemCount(), FormatSignificant(point.m_dFlow, 6, TRUE));
    m_ValueTable.SetItemText(nRow, 1, FormatSignificant(point.GetValue(nValue), 6, TRUE));
  }
  FitColumnsToText(m_ValueTable);
  m_ValueTable.SetRedraw(TRUE);
  m_ValueTable.Invalidate();
}

void CPageResults::UpdateListCaption() {
  CString strCaption = theApp.Translate("Device list") + " ";
  if (g_bResultsLoadedFromFile) strCaption += theApp.Translate("(as loaded from file)");
  SetDlgItemText(IDC_LIST_LBL, strCaption);
  UpdateCalculateButton();
}

void CPageResults::UpdateCalculateButton() {
  const BOOL bShow = g_bResultsLoadedFromFile || MaxVelocityTyped() != m_dCalcMaxVelocity;
  GetDlgItem(IDC_CALCULATE)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CPageResults::SetValueColumns(const CString (&strHeadings)[2]) {
  // The two columns a graph shows are kept from graph to graph and given
  // their new headings: the list keeps memory for every column it has ever
  // had removed and inserted again.
  LVCOLUMN column = {};
  const BOOL bTwoColumns = m_ValueTable.GetColumn(1, &column) && !m_ValueTable.GetColumn(2, &column);
  if (!bTwoColumns) {
    ClearTable();
    for (int i = 0; i < 2; ++i) m_ValueTable.InsertColumn(i, strHeadings[i], LVCFMT_RIGHT, 65);
    return;
  }
  for (int i = 0; i < 2; ++i) {
    CString strHeading = strHeadings[i];
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.fmt = LVCFMT_RIGHT;
    column.cx = 65;
    column.pszText = strHeading.GetBuffer();
    m_ValueTable.SetColumn(i, &column);
    strHeading.ReleaseBuffer();
  }
}

void CPageResults::ClearTable() {
  m_ValueTable.DeleteAllItems();
  while (m_ValueTable.DeleteColumn(0)) {}
}

void CPageResults::ClearLists() {
  ClearTable();
  m_DeviceList.DeleteAllItems();
}

void CPageResults::OnItemChangedList(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* pInfo = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  *pResult = 0;
  if ((pInfo->uNewState & LVIS_SELECTED) == 0) return;
  const DWORD_PTR n = m_DeviceList.GetItemData(pInfo->iItem);
  if (n < static_cast<DWORD_PTR>(g_ResultData.GetSize())) g_ResultData.m_nSelectedItem = static_cast<int>(n);
  UpdateSelection();
}

void CPageResults::OnSelChangeGraphTab(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  UpdateSelection();
}

void CPageResults::OnShowWindow(BOOL bShow, UINT nStatus) {
  if (!bShow) g_bResultsLoadedFromFile = 0;
  qnBaseDialog::OnShowWindow(bShow, nStatus);
}

void CPageResults::OnResultFilter() {
  CResultFilterDlg dlg(this);
  if (dlg.EditFilter(m_Filter) == IDOK) FillDeviceList();
}

void CPageResults::OnCalculate() {
  g_bResultsLoadedFromFile = 0;
  OnLeavePage();
  m_MaxVelocityEdit.SetWindowText(FormatSignificant(g_ResultData.m_dMaxVelocity, -1, TRUE));
  CalculateSizing();
  FillDeviceList();
  UpdateListCaption();
}

void CPageResults::OnChangeMaxVelocity() {
  if (m_MaxVelocityEdit.GetSafeHwnd() != nullptr) UpdateCalculateButton();
}

void CPageResults::OnAddPoint() {
  CAddPointDlg dlg(this);
  if (dlg.DoModal() == IDOK) UpdateSelection();
}

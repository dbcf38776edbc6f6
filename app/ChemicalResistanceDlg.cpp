// ChemicalResistanceDlg.cpp - the chemical-resistance dialog: the fluid,
// concentration and temperature combos, the rating lists, the legends and
// the report output.
//
// In the application (zelapp).
#include "ChemicalResistanceDlg.h"

#include "ChemicalResistanceLegend.h"
#include "ChemicalResistanceReport.h"
#include "DialogSupport.h"
#include "ReportExporterPdf.h"
#include "TraceLog.h"
#include "WinAppEx.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CChemicalResistanceDlg, CDialog)

BEGIN_MESSAGE_MAP(CChemicalResistanceDlg, CDialog)
ON_CBN_SELENDOK(IDC_FLUID, &CChemicalResistanceDlg::OnSelendokFluid)
ON_CBN_SELENDOK(IDC_CONCENTRATION, &CChemicalResistanceDlg::OnSelendokConcentration)
ON_CBN_SELENDOK(IDC_TEMPERATURE, &CChemicalResistanceDlg::OnSelendokTemperature)
ON_BN_CLICKED(IDC_PRINT, &CChemicalResistanceDlg::OnPrint)
ON_BN_CLICKED(IDC_PDF, &CChemicalResistanceDlg::OnPdf)
END_MESSAGE_MAP()

const char CChemicalResistanceDlg::kNoLine[] = "NONE";

namespace {
// The legend as two texts of lines: the abbreviations, and "= " with the
// translated descriptions.
void JoinLegend(const ChemicalLegendEntry* pEntries, int nCount, CString* pAbbreviations, CString* pDescriptions) {
  pAbbreviations->Empty();
  pDescriptions->Empty();
  for (int i = 0; i < nCount; ++i) {
    if (i > 0) {
      *pAbbreviations += "\n";
      *pDescriptions += "\n";
    }
    *pAbbreviations += pEntries[i].abbreviation;
    *pDescriptions += "= " + CWinAppEx::Translate(pEntries[i].descriptionKey, "");
  }
}
}  // namespace

CChemicalResistanceDlg::CChemicalResistanceDlg(CWnd* pParent)
    : CDialog(IDD_CHEMICAL_RESISTANCE_UTILITY, pParent),
      m_log(CTraceLog::GetInstance()->GetLogger("CChemicalResistanceDlg", TRACELEVEL_PARENT)) {
  for (const char* pszName : g_aElectrodeNames) m_aElectrodes.Add(CWinAppEx::Translate(pszName));
  for (const char* pszName : g_aLinerNames) m_aLiners.Add(CWinAppEx::Translate(pszName));
  for (const char* pszName : g_aORingNames) m_aORings.Add(CWinAppEx::Translate(pszName));
}

void CChemicalResistanceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FLUID, m_comboFluid);
  DDX_Control(pDX, IDC_ELECTRODE_LIST, m_listElectrodes);
  DDX_Control(pDX, IDC_LINER_LIST, m_listLiners);
  DDX_Control(pDX, IDC_ORING_LIST, m_listORings);
  DDX_Control(pDX, IDC_CONCENTRATION, m_comboConcentration);
  DDX_Control(pDX, IDC_TEMPERATURE, m_comboTemperature);
}

BOOL CChemicalResistanceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  TranslateDialogById(IDD_CHEMICAL_RESISTANCE_UTILITY, this);

  CString strAbbreviations, strDescriptions;
  JoinLegend(g_aConditionLegend, CHEM_CONDITION_LEGEND_COUNT, &strAbbreviations, &strDescriptions);
  SetDlgItemText(IDC_CONDITION_ABBREVIATIONS, strAbbreviations);
  SetDlgItemText(IDC_CONDITION_DESCRIPTIONS, strDescriptions);
  JoinLegend(g_aRatingLegend, CHEM_RATING_LEGEND_COUNT, &strAbbreviations, &strDescriptions);
  SetDlgItemText(IDC_RATING_ABBREVIATIONS, strAbbreviations);
  SetDlgItemText(IDC_RATING_DESCRIPTIONS, strDescriptions);

  m_comboFluid.ResetContent();
  for (INT_PTR i = 0; i < g_ChemicalResistance.m_aFluids.GetSize(); ++i) {
    const int nItem = m_comboFluid.AddString(g_ChemicalResistance.m_aFluids[i].m_strName);
    m_comboFluid.SetItemData(nItem, static_cast<DWORD_PTR>(i));
  }

  const struct {
    CListCtrl* list;
    const CStringArray* names;
  } lists[] = {{&m_listElectrodes, &m_aElectrodes}, {&m_listLiners, &m_aLiners}, {&m_listORings, &m_aORings}};
  for (const auto& l : lists) {
    // 70 pixels, or as wide as a longer name needs, so no name is cut.
    for (INT_PTR i = 0; i < l.names->GetSize(); ++i) {
      const int nWidth = std::max(70, l.list->GetStringWidth(l.names->GetAt(i)) + 16);
      l.list->InsertColumn(static_cast<int>(i), l.names->GetAt(i), LVCFMT_CENTER, nWidth);
    }
    l.list->SetExtendedStyle(l.list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    l.list->InsertItem(0, "");
  }
  UpdateButtons();
  return TRUE;
}

// ---- selections ---------------------------------------------------------------------------

CString CChemicalResistanceDlg::SelectedText(const CComboBox& combo) {
  CString strText;
  const int nSel = combo.GetCurSel();
  if (nSel >= 0) combo.GetLBText(nSel, strText);
  return strText;
}

const CChemicalResistanceFluid* CChemicalResistanceDlg::SelectedFluid() const {
  const int nSel = m_comboFluid.GetCurSel();
  if (nSel < 0) return nullptr;
  const INT_PTR nFluid = static_cast<INT_PTR>(m_comboFluid.GetItemData(nSel));
  if (nFluid < 0 || nFluid >= g_ChemicalResistance.m_aFluids.GetSize()) return nullptr;
  return &g_ChemicalResistance.m_aFluids[nFluid];
}

CChemicalResistanceLine CChemicalResistanceDlg::FindDataLine() {
  CChemicalResistanceLine result;
  result.m_strConcentration = kNoLine;
  const CChemicalResistanceFluid* pFluid = SelectedFluid();
  if (pFluid != nullptr && m_comboConcentration.GetCurSel() >= 0 && m_comboTemperature.GetCurSel() >= 0) {
    const CString strConcentration = SelectedText(m_comboConcentration);
    const CString strTemperature = SelectedText(m_comboTemperature);
    for (INT_PTR i = 0; i < pFluid->m_aLines.GetSize(); ++i) {
      const CChemicalResistanceLine& line = pFluid->m_aLines[i];
      if (line.m_strConcentration == strConcentration && line.m_strTemperature == strTemperature) {
        result = line;
        break;
      }
    }
  }
  const BOOL bFound = result.m_strConcentration != kNoLine;
  GetDlgItem(IDC_PRINT)->EnableWindow(bFound);
  GetDlgItem(IDC_PDF)->EnableWindow(bFound);
  return result;
}

void CChemicalResistanceDlg::UpdateButtons() { FindDataLine(); }

void CChemicalResistanceDlg::ShowRatings(BOOL bClear) {
  const CChemicalResistanceLine line = FindDataLine();
  if (line.m_strConcentration != kNoLine)
    ShowLineRatings(0, line);
  else if (bClear)
    ClearRatings(0);
}

void CChemicalResistanceDlg::ShowLineRatings(int nRow, const CChemicalResistanceLine& line) {
  for (int i = 0; i < CHEM_ELECTRODE_COUNT; ++i) m_listElectrodes.SetItemText(nRow, i, line.GetElectrode(i));
  for (int i = 0; i < CHEM_LINER_COUNT; ++i) m_listLiners.SetItemText(nRow, i, line.GetLiner(i));
  for (int i = 0; i < CHEM_ORING_COUNT; ++i) m_listORings.SetItemText(nRow, i, line.GetORing(i));
}

void CChemicalResistanceDlg::ClearRatings(int nRow) {
  for (int i = 0; i < CHEM_ELECTRODE_COUNT; ++i) m_listElectrodes.SetItemText(nRow, i, "");
  for (int i = 0; i < CHEM_LINER_COUNT; ++i) m_listLiners.SetItemText(nRow, i, "");
  for (int i = 0; i < CHEM_ORING_COUNT; ++i) m_listORings.SetItemText(nRow, i, "");
}

void CChemicalResistanceDlg::AddOnce(CComboBox& combo, const CString& strText, BOOL bKeep, const CString& strKeep) {
  // The combo's own exact search ignores letter case; texts that differ
  // only in case name different lines, so they are compared exactly here.
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString strItem;
    combo.GetLBText(i, strItem);
    if (strItem == strText) return;
  }
  const int nItem = combo.AddString(strText);
  if (bKeep && strText == strKeep) combo.SetCurSel(nItem);
}

BOOL CChemicalResistanceDlg::SelectFirstWhenNone(CComboBox& combo, BOOL bFirst, BOOL bCascade) {
  if (combo.GetCurSel() < 0 && bFirst && combo.GetCount() > 0) combo.SetCurSel(0);
  if (bCascade) return TRUE;
  ShowRatings(TRUE);
  return FALSE;
}

void CChemicalResistanceDlg::FillConcentrations(BOOL bKeep, BOOL bFirst, BOOL bCascade) {
  const CString strPrevious = SelectedText(m_comboConcentration);
  m_comboConcentration.ResetContent();
  if (const CChemicalResistanceFluid* pFluid = SelectedFluid()) {
    for (INT_PTR i = 0; i < pFluid->m_aLines.GetSize(); ++i)
      AddOnce(m_comboConcentration, pFluid->m_aLines[i].m_strConcentration, bKeep, strPrevious);
  }
  if (SelectFirstWhenNone(m_comboConcentration, bFirst, bCascade)) FillTemperatures(TRUE, bFirst, FALSE);
}

void CChemicalResistanceDlg::FillTemperatures(BOOL bKeep, BOOL bFirst, BOOL bCascade) {
  const CString strPrevious = SelectedText(m_comboTemperature);
  m_comboTemperature.ResetContent();
  const CChemicalResistanceFluid* pFluid = SelectedFluid();
  if (pFluid != nullptr && m_comboConcentration.GetCurSel() >= 0) {
    const CString strConcentration = SelectedText(m_comboConcentration);
    for (INT_PTR i = 0; i < pFluid->m_aLines.GetSize(); ++i) {
      const CChemicalResistanceLine& line = pFluid->m_aLines[i];
      if (line.m_strConcentration == strConcentration)
        AddOnce(m_comboTemperature, line.m_strTemperature, bKeep, strPrevious);
    }
  }
  if (SelectFirstWhenNone(m_comboTemperature, bFirst, bCascade)) FillConcentrations(TRUE, bFirst, FALSE);
}

void CChemicalResistanceDlg::OnSelendokFluid() { FillConcentrations(FALSE, TRUE, TRUE); }
void CChemicalResistanceDlg::OnSelendokConcentration() { FillTemperatures(TRUE, TRUE, TRUE); }
void CChemicalResistanceDlg::OnSelendokTemperature() { ShowRatings(TRUE); }
void CChemicalResistanceDlg::OnPrint() { OutputReport(TRUE, FALSE, CString()); }
void CChemicalResistanceDlg::OnPdf() { OutputReport(FALSE, TRUE, CString()); }

// ---- output -----------------------------------------------------------------------------------

void CChemicalResistanceDlg::OutputReport(BOOL bPrint, BOOL bPdf, CString strPath) {
  CChemicalResistanceReport report;
  const CChemicalResistanceLine line = FindDataLine();
  if (line.m_strConcentration == kNoLine) return;
  CChemicalResistanceFluid fluid;
  fluid.m_strName = SelectedText(m_comboFluid);
  fluid.m_aLines.Add(line);
  CChemicalResistanceFluidPtrArray aFluids;
  aFluids.Add(&fluid);

  if (!report.LoadFromResource(IDR_CHEMICAL_RESISTANCE_REPORT, "")) {
    MessageBox(CWinAppEx::Translate("Could not open report!"), MessageCaption("Error"), MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  report.FillVariables(aFluids, line, CWinAppEx::GetCurrentLanguage());

  const CString strDocument = CWinAppEx::Translate("ZEL EMF");
  if (bPdf) {
    if (strPath.IsEmpty()) {
      CFileDialog dlg(FALSE, "pdf", nullptr, OFN_OVERWRITEPROMPT, CWinAppEx::Translate("pdf_save_filter", ""), this);
      if (dlg.DoModal() == IDOK) strPath = dlg.GetPathName();
    }
    if (strPath.IsEmpty()) return;
    report.BuildPages();
    CReportExporterPdf exporter;
    if (!exporter.Export(&report, strPath, TRUE))
      MessageBox(WithReason(CWinAppEx::Translate("Could not export report to PDF!"), exporter.GetWriteError()),
                 MessageCaption("Error"), MB_ICONERROR | MB_TASKMODAL);
  } else if (bPrint) {
    report.PrintDefault(strDocument, TRUE);
  } else {
    report.Print(strDocument, TRUE, nullptr, TRUE);
  }
}

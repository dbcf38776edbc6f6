// ChemicalResistanceReport.cpp - the variables of the chemical-resistance
// report.
//
// In the application (zelapp).
#include "ChemicalResistanceReport.h"

#include "ChemicalResistanceLegend.h"
#include "ResultData.h"
#include "TraceLog.h"
#include "WinAppEx.h"

#include "win/DateTime.h"

namespace {
void SetRow(CReport& report, LPCTSTR pszTable, LPCTSTR pszColumn, int nRow, const CString& strValue) {
  CString strName;
  strName.Format("%s.%s.%d", pszTable, pszColumn, nRow);
  report.SetVariable(strName, strValue);
}

void SetLegend(CReport& report, LPCTSTR pszTable, const ChemicalLegendEntry* pEntries, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    SetRow(report, pszTable, "abbrevation", i + 1, pEntries[i].abbreviation);
    SetRow(report, pszTable, "description", i + 1, "= " + CWinAppEx::Translate(pEntries[i].descriptionKey, ""));
  }
}

// The group's materials with the line's ratings, through the line's getter
// of that group.
template <typename Getter>
void SetRatings(CReport& report, LPCTSTR pszTable, const char* const* ppszNames, int nCount, Getter rating) {
  for (int i = 0; i < nCount; ++i) {
    SetRow(report, pszTable, "material", i + 1, CWinAppEx::Translate(ppszNames[i]));
    SetRow(report, pszTable, "resistance", i + 1, rating(i));
  }
}
}  // namespace

CChemicalResistanceReport::CChemicalResistanceReport()
    : m_log(CTraceLog::GetInstance()->GetLogger("CChemicalResistanceReport", TRACELEVEL_PARENT)) {}

void CChemicalResistanceReport::FillVariables(const CChemicalResistanceFluidPtrArray& aFluids,
                                              CChemicalResistanceLine line, CString strLanguage) {
  CWinAppEx* pApp = dynamic_cast<CWinAppEx*>(AfxGetApp());
  const CString strPrevious = CWinAppEx::GetCurrentLanguage();
  const BOOL bSwitch = pApp != nullptr && strPrevious != strLanguage;
  if (bSwitch) pApp->SetLanguage(strLanguage);

  const COleDateTime now = COleDateTime::GetCurrentTime();
  SetVariable("LANGUAGE", strLanguage);
  SetVariable("TIMESTAMP", now.Format(0, LOCALE_USER_DEFAULT));
  SetVariable("APP_NAME", "ZEL EMF");
  // The table belongs to the running program, not to a sizing run (there
  // may have been none yet, or the results came from a data file).
  SetVariable("CALC_PROG_VERSION", CResultData::CurrentProgramVersion());
  SetVariable("CALC_DB_VERSION", CResultData::CurrentDbVersion());
  SetVariable("DATE", now.Format(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT));
  CString strSmallPrint = CWinAppEx::Translate("chem_res_smallprint", "");
  strSmallPrint.Replace("COMPANY", "ZELMAR");
  SetVariable("SMALLPRINT", strSmallPrint);

  for (INT_PTR i = 0; i < aFluids.GetSize(); ++i) {
    const CChemicalResistanceFluid* pFluid = aFluids[i];
    const int nRow = static_cast<int>(i) + 1;
    SetRow(*this, "FluidTable", "name", nRow, pFluid->m_strName);
    const BOOL bLines = pFluid->m_aLines.GetSize() > 0;
    SetRow(*this, "FluidTable", "concentration", nRow, bLines ? pFluid->m_aLines[0].m_strConcentration : CString());
    SetRow(*this, "FluidTable", "temperature", nRow, bLines ? pFluid->m_aLines[0].m_strTemperature : CString());
  }
  SetLegend(*this, "FluidLegendTable", g_aConditionLegend, CHEM_CONDITION_LEGEND_COUNT);

  for (const auto& label : {std::make_pair("ELECTRODE_LBL", "Electrode"), std::make_pair("LINER_LBL", "Liner"),
                            std::make_pair("ORING_LBL", "O-Ring")}) {
    CString strLabel = CWinAppEx::Translate(label.second);
    SetVariable(label.first, strLabel.MakeUpper());
  }
  SetRatings(*this, "ElectrodeTable", g_aElectrodeNames, CHEM_ELECTRODE_COUNT,
             [&line](int i) { return line.GetElectrode(i); });
  SetRatings(*this, "LinerTable", g_aLinerNames, CHEM_LINER_COUNT, [&line](int i) { return line.GetLiner(i); });
  SetRatings(*this, "OringTable", g_aORingNames, CHEM_ORING_COUNT, [&line](int i) { return line.GetORing(i); });
  SetLegend(*this, "ResistanceLegendTable", g_aRatingLegend, CHEM_RATING_LEGEND_COUNT);

  if (bSwitch) pApp->SetLanguage(strPrevious);
}

// Conductivity.cpp - the conductivity table: the CSV parser and the
// usability texts.
#include "Conductivity.h"

#include "ApplicationServices.h"
#include "CsvText_p.h"
#include "TraceLog.h"
#include "win/NumberText.h"

namespace {
// Material, concentration, temperature, conductivity; the usability may
// be missing.
const int kMinCellCount = 4;
const int kUsabilityCell = 4;
// Names may end with no-break spaces (0xA0 in Windows-1252).
const char kNameTrailer[] = " \t\r\n\v\f\xA0";

// A decimal-comma number cell (a point is read too) into *pValue; an empty
// cell keeps the default (FALSE).
BOOL ReadNumber(const CString& cell, double* pValue) {
  if (cell.IsEmpty()) return FALSE;
  *pValue = ParseDouble(cell, ',');
  return TRUE;
}
}  // namespace

void CConductivityEntry::Reset() {
  m_dConcentration = -1.0;
  m_dTemperature = -1.0;
  m_dConductivity = 0.0;
  m_nUsability = CONDUCTIVITY_CONSULT_HELPDESK;
  m_bTemperatureGiven = FALSE;
}

void CConductivityFluid::Clear() {
  m_strName.Empty();
  m_aEntries.RemoveAll();
}

CConductivity::CConductivity() : m_log(CTraceLog::GetInstance()->GetLogger("CConductivity", TRACELEVEL_PARENT)) {}

void CConductivity::Clear() { m_aFluids.RemoveAll(); }

CString CConductivity::GetUsabilityText(int nUsability) {
  switch (nUsability) {
    case CONDUCTIVITY_USABLE: return CApplicationServices::Translate("usability_usable", "");
    case CONDUCTIVITY_NOT_USABLE: return CApplicationServices::Translate("usability_not_usable", "");
    case CONDUCTIVITY_CONSULT_HELPDESK: return CApplicationServices::Translate("usability_consult_helpdesk", "");
    default: {
      CString strText;
      strText.Format("[%d]", nUsability);
      return strText;
    }
  }
}

void CConductivity::LoadCsv(const CString& strText) {
  csvtext::CFluidCollector<CConductivityFluid, CConductivityEntry> fluids(
      m_log, m_aFluids, &CConductivityFluid::m_aEntries, csvtext::CountLines(strText));
  csvtext::ForEachDataLine(strText, kMinCellCount, FALSE, m_log, [&fluids](int, const csvtext::CCells& cells) {
    // Compared without its trailing no-break spaces, so that a name written
    // with and without them stays one fluid.
    fluids.Begin(cells[0].TrimmedRight(kNameTrailer));

    CConductivityEntry entry;
    ReadNumber(cells[1].Text(), &entry.m_dConcentration);
    entry.m_bTemperatureGiven = ReadNumber(cells[2].Text(), &entry.m_dTemperature);
    ReadNumber(cells[3].Text(), &entry.m_dConductivity);
    if (cells.size() > static_cast<size_t>(kUsabilityCell)) {
      const CString strUsability = cells[kUsabilityCell].Text();
      if (strUsability.CompareNoCase("yes") == 0)
        entry.m_nUsability = CONDUCTIVITY_USABLE;
      else if (strUsability.CompareNoCase("no") == 0)
        entry.m_nUsability = CONDUCTIVITY_NOT_USABLE;
    }
    fluids.Add(std::move(entry));
  });
  fluids.Finish();
}

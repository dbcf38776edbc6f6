// ChemicalResistance.cpp - the chemical-resistance table: the CSV parser,
// the rating scores and the line accessors. LoadCsv, which shows the
// parser's complaints, is on the window side (core/ui).
#include "ChemicalResistance.h"

#include "CsvText_p.h"
#include "TraceLog.h"

#include <cstring>

namespace {
// Fluid, concentration, temperature and the 15 ratings.
const int kCellCount = 18;
const int kFirstRatingCell = 3;

const struct {
  const char* pszCode;
  int nScore;
} kScores[] = {{"A", 100}, {"A(M)", 90}, {"B", 70}, {"B(M)", 60}, {"B/C", 50}, {"C", 40}, {"C(M)", 30}, {"X", 10}};

const int kScoreCount = static_cast<int>(sizeof kScores / sizeof kScores[0]);

// The index in kScores of the code with those bytes; -1 for another text.
int FindCode(const char* pch, int nLength) {
  for (int i = 0; i < kScoreCount; ++i) {
    const char* pszCode = kScores[i].pszCode;
    if (nLength > 0 && pszCode[0] == *pch && static_cast<int>(std::strlen(pszCode)) == nLength &&
        std::memcmp(pszCode, pch, static_cast<size_t>(nLength)) == 0)
      return i;
  }
  return -1;
}

// The codes as texts, made once: a rating cell that holds a code takes a
// copy of its text. nIndex is a code FindCode found.
const CString& CodeText(int nIndex) {
  static const CString* const pTexts = [] {
    static CString texts[kScoreCount];
    for (int i = 0; i < kScoreCount; ++i) texts[i] = kScores[i].pszCode;
    return texts;
  }();
  ASSERT(nIndex >= 0 && nIndex < kScoreCount);
  return pTexts[nIndex];
}

CString GetRating(const CString* pRatings, int nCount, int nIndex) {
  return nIndex >= 0 && nIndex < nCount ? pRatings[nIndex] : CString("?");
}

void SetRating(CString* pRatings, int nCount, int nIndex, const CString& strRating) {
  if (nIndex >= 0 && nIndex < nCount) pRatings[nIndex] = strRating;
}

}  // namespace

// ---------------------------------------------------------------------------
// Lines and fluids
// ---------------------------------------------------------------------------

CString CChemicalResistanceLine::GetElectrode(int nIndex) const {
  return GetRating(m_strElectrodes, CHEM_ELECTRODE_COUNT, nIndex);
}
void CChemicalResistanceLine::SetElectrode(int nIndex, const CString& strRating) {
  SetRating(m_strElectrodes, CHEM_ELECTRODE_COUNT, nIndex, strRating);
}
CString CChemicalResistanceLine::GetLiner(int nIndex) const { return GetRating(m_strLiners, CHEM_LINER_COUNT, nIndex); }
void CChemicalResistanceLine::SetLiner(int nIndex, const CString& strRating) {
  SetRating(m_strLiners, CHEM_LINER_COUNT, nIndex, strRating);
}
CString CChemicalResistanceLine::GetORing(int nIndex) const { return GetRating(m_strORings, CHEM_ORING_COUNT, nIndex); }
void CChemicalResistanceLine::SetORing(int nIndex, const CString& strRating) {
  SetRating(m_strORings, CHEM_ORING_COUNT, nIndex, strRating);
}

void CChemicalResistanceLine::Clear() { *this = CChemicalResistanceLine(); }

void CChemicalResistanceFluid::Clear() {
  m_strName.Empty();
  m_aLines.RemoveAll();
}

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

CChemicalResistance::CChemicalResistance()
    : m_log(CTraceLog::GetInstance()->GetLogger("CChemicalResistance", TRACELEVEL_PARENT)) {}

void CChemicalResistance::Clear() { m_aFluids.RemoveAll(); }

int CChemicalResistance::RatingToScore(const CString& strCode) {
  const int nCode = FindCode(strCode.GetString(), strCode.GetLength());
  return nCode >= 0 ? kScores[nCode].nScore : 0;
}

void CChemicalResistance::ParseCsv(const CString& strText, CStringArray& aInvalidValues) {
  csvtext::CFluidCollector<CChemicalResistanceFluid, CChemicalResistanceLine> fluids(
      m_log, m_aFluids, &CChemicalResistanceFluid::m_aLines, csvtext::CountLines(strText));
  csvtext::ForEachDataLine(
      strText, kCellCount, TRUE, m_log, [&fluids, &aInvalidValues](int nLine, const csvtext::CCells& cells) {
        fluids.Begin(cells[0]);
        CChemicalResistanceLine record;
        record.m_strConcentration = cells[1].Text();
        record.m_strTemperature = cells[2].Text();
        for (int nCell = kFirstRatingCell; nCell < kCellCount; ++nCell) {
          const int nRating = nCell - kFirstRatingCell;
          CString& strCell = nRating < CHEM_ELECTRODE_COUNT ? record.m_strElectrodes[nRating]
                             : nRating < CHEM_ELECTRODE_COUNT + CHEM_LINER_COUNT
                                 ? record.m_strLiners[nRating - CHEM_ELECTRODE_COUNT]
                                 : record.m_strORings[nRating - CHEM_ELECTRODE_COUNT - CHEM_LINER_COUNT];
          const csvtext::CCell& cell = cells[static_cast<size_t>(nCell)];
          const int nCode = FindCode(cell.pch, cell.nLength);
          if (nCode >= 0) {
            strCell = CodeText(nCode);
            continue;
          }
          strCell = cell.Text();
          if (!strCell.IsEmpty()) {
            // The text is data, never a format.
            CString strMessage;
            strMessage.Format("invalid value found in cell(%d, %d)='%s'", nCell, nLine, (LPCTSTR)strCell);
            aInvalidValues.Add(strMessage);
          }
        }
        fluids.Add(std::move(record));
      });
  fluids.Finish();
}

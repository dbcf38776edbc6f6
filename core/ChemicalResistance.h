// ChemicalResistance.h - CChemicalResistance, the chemical-resistance table
// of the wetted materials, with its fluids (CChemicalResistanceFluid) and
// data lines (CChemicalResistanceLine).
//
// In the data and sizing core. At start-up the application hands the
// text of the table's CSV resource (107) to g_ChemicalResistance.LoadCsv;
// the chemical-resistance dialog and its report read the fluids, their
// lines and the ratings of five electrode, seven liner and three O-ring
// materials.
//
// Invariants: a rating is kept as its text, whatever its code, and scores
// by exact match (RatingToScore); fluids and lines stay in file order.
#pragma once

#include "StdAfx.h"

#include "TraceLogger.h"

enum { CHEM_ELECTRODE_COUNT = 5, CHEM_LINER_COUNT = 7, CHEM_ORING_COUNT = 3 };

class CChemicalResistanceLine {
 public:
  // The rating of electrode 0-4, liner 0-6 or O-ring 0-2; "?" for another
  // index. The setters ignore another index.
  CString GetElectrode(int nIndex) const;
  void SetElectrode(int nIndex, const CString& strRating);
  CString GetLiner(int nIndex) const;
  void SetLiner(int nIndex, const CString& strRating);
  CString GetORing(int nIndex) const;
  void SetORing(int nIndex, const CString& strRating);
  // Empties all 17 texts.
  void Clear();

  CString m_strConcentration;                     // free text: "10", "sat.", "all", a range
  CString m_strTemperature;                       // free text: degrees Celsius, "AT", "S"
  CString m_strElectrodes[CHEM_ELECTRODE_COUNT];  // stainless steel, titanium, tantalum, Hastelloy, platinum
  CString m_strLiners[CHEM_LINER_COUNT];          // ceramic Al2O3, ceramic ZrO2, PTFE, hard rubber, PFA, PP, ETFE
  CString m_strORings[CHEM_ORING_COUNT];          // FKM, EPDM, FFKM
};

typedef CArray<CChemicalResistanceLine, const CChemicalResistanceLine&> CChemicalResistanceLineArray;

class CChemicalResistanceFluid {
 public:
  // Empties the name and removes all lines.
  void Clear();

  CString m_strName;
  CChemicalResistanceLineArray m_aLines;
};

typedef CArray<CChemicalResistanceFluid, const CChemicalResistanceFluid&> CChemicalResistanceFluidArray;

class CChemicalResistance {
 public:
  // An empty table; takes the channel "CChemicalResistance".
  CChemicalResistance();

  // Parses the table text and appends its fluids (the table is not emptied
  // first): line 1 is the header; lines with fewer than 18 cells are logged
  // and skipped; an unknown rating code is kept as text and adds one message
  // per cell to aInvalidValues, in file order.
  void ParseCsv(const CString& strText, CStringArray& aInvalidValues);
  // ParseCsv, then a message box ("Error in data") per message. On the
  // window side: defined in core/ui, which the program links.
  void LoadCsv(const CString& strText);
  // Removes all fluids.
  void Clear();
  // "A" 100, "A(M)" 90, "B" 70, "B(M)" 60, "B/C" 50, "C" 40, "C(M)" 30,
  // "X" 10, anything else 0 (exact, case-sensitive).
  static int RatingToScore(const CString& strCode);

  CTraceLogger m_log;
  CChemicalResistanceFluidArray m_aFluids;
};

// The chemical-resistance table, defined with the program's other globals.
extern CChemicalResistance g_ChemicalResistance;

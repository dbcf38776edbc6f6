// Conductivity.h - CConductivity, the electrical-conductivity table of
// fluids, with its fluids (CConductivityFluid) and entries
// (CConductivityEntry).
//
// In the data and sizing core. An electromagnetic flowmeter measures
// only conductive fluids. At start-up the application hands the text of
// the table's CSV resource (109, decimal commas) to g_Conductivity.LoadCsv;
// the conductivity dialog shows a fluid's entries and whether it can be
// measured (GetUsabilityText).
//
// Invariants: numbers are read with ',' or '.' as the decimal separator
// whatever the user's language; an entry's missing values
// keep their defaults (-1 concentration and temperature, 0 conductivity,
// usability 2); m_bTemperatureGiven tells a real temperature of -1 °C (the
// table holds temperatures below zero) from a missing one.
#pragma once

#include "StdAfx.h"

#include "TraceLogger.h"

enum { CONDUCTIVITY_USABLE = 0, CONDUCTIVITY_NOT_USABLE = 1, CONDUCTIVITY_CONSULT_HELPDESK = 2 };

class CConductivityEntry {
 public:
  // The defaults.
  CConductivityEntry() { Reset(); }
  // Concentration and temperature -1 (not given), conductivity 0, consult
  // the helpdesk; no temperature given.
  void Reset();

  double m_dConcentration;   // percent, -1 when not given
  double m_dTemperature;     // degrees Celsius, -1 when not given
  double m_dConductivity;    // 0 when not given
  int m_nUsability;          // CONDUCTIVITY_*
  BOOL m_bTemperatureGiven;  // the temperature cell was not empty
};

typedef CArray<CConductivityEntry, const CConductivityEntry&> CConductivityEntryArray;

class CConductivityFluid {
 public:
  // Empties the name and the entries.
  void Clear();

  CString m_strName;
  CConductivityEntryArray m_aEntries;
};

typedef CArray<CConductivityFluid, const CConductivityFluid&> CConductivityFluidArray;

class CConductivity {
 public:
  // An empty table; takes the channel "CConductivity".
  CConductivity();

  // Parses the table text and appends its fluids (the table is not emptied
  // first): line 1 is the header; lines with fewer than 4 cells are logged
  // and skipped; the fifth cell "yes"/"no" in any case gives the usability.
  void LoadCsv(const CString& strText);
  // Removes all fluids.
  void Clear();
  // The translated "usability_usable", "usability_not_usable" or
  // "usability_consult_helpdesk" text; "[%d]" for another code.
  static CString GetUsabilityText(int nUsability);

  CTraceLogger m_log;
  CConductivityFluidArray m_aFluids;
};

// The conductivity table, defined with the program's other globals.
extern CConductivity g_Conductivity;

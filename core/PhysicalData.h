// PhysicalData.h - CPhysicalData, the process data of the current case, and
// the XML functions of the data file's unit values and ranges.
//
// In the data and sizing core. One process-wide record, g_PhysicalData,
// holds the fluid and the process conditions the user entered on the
// fluid-data page; the sizing calculator reads it, the sizing report prints
// it, the select-fluid dialog edits a copy, and the data file stores it as
// the element "physical_data" (children "fluid", "temperature", "pressure",
// "density", "viscosity", "flow"). The value functions are also used by the
// result item for its units and its optimal range.
//
// Invariants: every value carries its unit and its base value; only a
// pressure has a reference, and "reference" is written only when it is not
// 0. Reading resets the record first and stops at the first missing
// element, so what follows it keeps its reset state.
#pragma once

#include "StdAfx.h"

#include "TraceLogger.h"
#include "UnitValue.h"

class TiXmlElement;

class CPhysicalData {
 public:
  // Takes the channel "CPhysicalData", then Reset.
  CPhysicalData();
  CPhysicalData(const CPhysicalData& other);
  // Copies the channel, the texts, the concentration and the five values.
  CPhysicalData& operator=(const CPhysicalData& other);

  // Empty texts, concentration 100 %, the five values reset.
  void Reset();
  // Appends the physical-data children to pElement; FALSE (logged) for a
  // null element or a value that cannot be written (one that is no finite
  // number, as entered or in its base unit).
  BOOL WriteXml(TiXmlElement* pElement) const;
  // Resets, then reads the children; FALSE (logged) at the first missing or
  // unreadable one, with what was read before it kept.
  BOOL ReadXml(TiXmlElement* pElement);

  CTraceLogger m_log;
  CString m_strFluidName;
  CString m_strFluidFormula;
  double m_dConcentration;  // percent
  CUnitValue m_temperature;
  CUnitValue m_pressure;  // its reference tells absolute from gauge
  CUnitValue m_density;
  CUnitValue m_viscosity;
  CUnitValue m_flow;  // its unit's type tells volume (1) from mass (2)
};

// The physical data of the current case, defined with the program's other
// globals.
extern CPhysicalData g_PhysicalData;

// One value with its unit as children of pElement: "unit" (the unit's
// children), "base_value", "value" and, when not 0, "reference". FALSE
// (logged) for a null element or a unit that is not finite; FALSE, not
// logged, for a number that is not finite: the caller's line names the value.
BOOL WriteUnitValueXml(const CUnitValue& value, TiXmlElement* pElement);
// Reads what WriteUnitValueXml writes; a user unit (negative database
// index) is handed to the unit manager so that it is listed again. A missing
// "reference" reads as 0. FALSE (logged) for a null element or a missing
// "unit", "base_value" or "value".
BOOL ReadUnitValueXml(CUnitValue& value, TiXmlElement* pElement);
// A minimum and a maximum as the children "min" and "max"; FALSE (logged)
// for a null element or a number that is not finite.
BOOL WriteRangeXml(const double pair[2], TiXmlElement* pElement);
BOOL ReadRangeXml(double pair[2], TiXmlElement* pElement);

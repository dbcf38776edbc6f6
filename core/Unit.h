// Unit.h - CUnit, one measuring unit of the data and sizing core.
//
// A unit converts a value into the base unit of its quantity type as
// value x factor + offset (plus 1.013 bar for a gauge pressure, see
// CUnitManager). Units come from the reference database and from the user's
// "UserUnits.xml"; the unit manager holds them all, every record that carries
// a value with a unit (CUnitValue, CResultItem) holds a copy, and the data
// file stores a unit as the children that WriteXml writes.
//
// Invariants: a unit is identified for good by its database index together
// with its quantity type (user units have negative indexes); the run-time
// identifier m_nId is valid for one run only, is never stored, and 0 matches
// no unit the manager holds (the manager hands out identifiers from 1).
#pragma once

#include "StdAfx.h"

class TiXmlElement;

// Quantity types of a unit (m_nType); 0 is a wildcard when listing.
enum {
  UNIT_TYPE_ANY = 0,
  UNIT_TYPE_VOLUME_FLOW = 1,
  UNIT_TYPE_MASS_FLOW = 2,
  UNIT_TYPE_TEMPERATURE = 3,
  UNIT_TYPE_PRESSURE = 4,
  UNIT_TYPE_DENSITY = 5,
  UNIT_TYPE_VISCOSITY = 6,
  UNIT_TYPE_VELOCITY = 7,
  UNIT_TYPE_LENGTH = 8,
  UNIT_TYPE_ANGLE = 9
};

// Pressure references of a value (CUnitValue::m_nReference).
enum { PRESSURE_REFERENCE_NONE = 0, PRESSURE_REFERENCE_ABSOLUTE = 1, PRESSURE_REFERENCE_GAUGE = 2 };

// Flow types and flow norms offered in the unit windows.
enum { FLOW_TYPE_VOLUME = 1, FLOW_TYPE_MASS = 2 };
enum { FLOW_NORM_OPERATIONAL = 0, FLOW_NORM_NORM = 4 };

// Database unit indexes the system uses as fixed values (each unique only
// together with its type).
enum {
  UNIT_DB_TEMPERATURE_CELSIUS = 1,
  UNIT_DB_PRESSURE_BAR = 2,
  UNIT_DB_PRESSURE_MBAR = 3,
  UNIT_DB_DENSITY_KG_L = 27,
  UNIT_DB_DENSITY_KG_M3 = 29,
  UNIT_DB_VISCOSITY_MPAS = 1,
  UNIT_DB_VOLUME_FLOW_L_H = 2,
  UNIT_DB_VOLUME_FLOW_M3_H = 7,
  UNIT_DB_MASS_FLOW_KG_H = 74,
  UNIT_DB_VELOCITY_M_S = 92,
  UNIT_DB_LENGTH_M = 98,
  UNIT_DB_LENGTH_MM = 100,
  UNIT_DB_ANGLE_DEGREE = 103
};

class CUnit {
 public:
  // A unit in its reset state, run-time identifier 0.
  CUnit();
  CUnit(const CUnit& other);
  CUnit& operator=(const CUnit& other);
  virtual ~CUnit();

  // Appends "name", "type", "system", "db_index", "conversion_factor",
  // "conversion_offset" and "conversion_flags" to pElement; FALSE for a null
  // element or a factor or offset that is no finite number.
  virtual BOOL WriteXml(TiXmlElement* pElement) const;
  // FALSE for a null element. Otherwise resets the unit, reads the children
  // that WriteXml writes (a missing child keeps the reset value) and takes
  // the run-time identifier of the manager's unit with the same database
  // index and type (0 when the manager holds none); TRUE.
  virtual BOOL ReadXml(TiXmlElement* pElement);

  // Offset 0, factor 1, flags 0, empty name, index, type and system -1; the
  // run-time identifier is kept.
  void Reset();
  // Factor finite and not 0, offset finite, type >= 1, system >= 0 and, for
  // a database unit (not bUserUnit), database index >= 1 and a name.
  BOOL IsValid(BOOL bUserUnit) const;

  double m_dOffset;
  double m_dFactor;
  int m_nFlags;
  CString m_strName;
  int m_nDbIndex;
  int m_nId;
  int m_nType;
  int m_nSystem;
};

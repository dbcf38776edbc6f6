// SizedCase.h - CSizedCase, the case that the results in g_ResultData were
// sized from.
//
// In the application (zelapp); the application object keeps one. A sizing
// run and the opening of a data file remember the case that the result list
// then belongs to: the process data, the configured velocity unit (the
// result items carry it) and the maximum velocity of the run. The result
// commands (print, PDF, e-mail) and the data file use the results only while
// the current case is still that one, so no report or file pairs process
// data with results of other data. A value set back to what was sized makes
// the results fit again.
#pragma once

#include "StdAfx.h"

#include "PhysicalData.h"

class CSizedCase {
 public:
  CSizedCase();

  // The current case (g_PhysicalData, the setting "units"/"velocity" and
  // g_ResultData's maximum velocity) is the one the results belong to.
  void Remember();
  // TRUE while the current case is the remembered one: the same fluid
  // texts and concentration, each value the same number in the same unit
  // with the same reference, the same velocity unit and maximum velocity.
  BOOL Fits() const;

 private:
  CPhysicalData m_physicalData;
  int m_nVelocityUnit;
  double m_dMaxVelocity;
};

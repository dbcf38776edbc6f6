// ResultFilter.cpp - the filter's defaults.
#include "ResultFilter.h"

#include "ApplicationConfiguration.h"

CResultFilter::CResultFilter() { SetDefaults(); }

void CResultFilter::SetDefaults() {
  m_bHideErrors = TRUE;
  m_bHideTooLargeFlowRange = TRUE;
  m_bHideLowTurndown = TRUE;
  m_dMinTurndown = 4.0;
  m_bHideTooSmallFlowRange = TRUE;
  m_dMaxFlowPercent = 100.0;
  m_bShowOnlyOptimalVelocity = TRUE;
  m_nSizeType = g_Configuration.GetInt("filter", "size-type");
}

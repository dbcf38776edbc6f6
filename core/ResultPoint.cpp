// ResultPoint.cpp - the values of one flow by value index.
#include "ResultPoint.h"

CResultPoint::CResultPoint()
    : m_dFlow(0.0), m_dVelocity(0.0), m_dPressureLoss(0.0), m_dAccuracy(0.0), m_dReynolds(0.0) {}

double CResultPoint::GetValue(int nIndex) const {
  switch (nIndex) {
    case RESULT_VALUE_FLOW: return m_dFlow;
    case RESULT_VALUE_VELOCITY: return m_dVelocity;
    case RESULT_VALUE_PRESSURE_LOSS: return m_dPressureLoss;
    case RESULT_VALUE_ACCURACY: return m_dAccuracy;
    case RESULT_VALUE_REYNOLDS: return m_dReynolds;
    default: return 0.0;
  }
}

void CResultPoint::SetValue(int nIndex, double dValue) {
  switch (nIndex) {
    case RESULT_VALUE_FLOW: m_dFlow = dValue; break;
    case RESULT_VALUE_VELOCITY: m_dVelocity = dValue; break;
    case RESULT_VALUE_PRESSURE_LOSS: m_dPressureLoss = dValue; break;
    case RESULT_VALUE_ACCURACY: m_dAccuracy = dValue; break;
    case RESULT_VALUE_REYNOLDS: m_dReynolds = dValue; break;
    default: break;
  }
}

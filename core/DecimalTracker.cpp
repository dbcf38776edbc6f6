// DecimalTracker.cpp - decimal counting for the chart labels.
//
// In the data and sizing core.
#include "DecimalTracker.h"

#include "NumberFormat.h"

CDecimalTracker::CDecimalTracker() : m_nMaxDecimals(0) {}

int CDecimalTracker::Measure(double value, int nDigits, BOOL bForce, BOOL bDropPoint) {
  const CString text = FormatSignificant(value, nDigits, bDropPoint);
  // Only the locale's separator counts: "NaN" and "INF" have no decimals.
  const int separator = text.Find(CurrentDecimalSeparator());
  const int count = separator < 0 ? 0 : text.GetLength() - separator - 1;
  if (bForce || count > m_nMaxDecimals) m_nMaxDecimals = count;
  return count;
}

CString CDecimalTracker::Format(double value) const {
  // The precision goes in as an argument, which prints the same as a format
  // text built with "%%.%02df".
  return FormatDoubleInLocale(value, std::chars_format::fixed, m_nMaxDecimals);
}

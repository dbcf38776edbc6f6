// NumberFormat.cpp - significant-digit rounding and formatting.
//
// In the data and sizing core. The rounding follows a fixed sequence of
// steps by ten so that every caller (screens, reports, charts) sees the same
// digits for the same value; the loops are bounded by the double range.
#include "NumberFormat.h"

#include <cctype>
#include <cfloat>
#include <cmath>

namespace {

const int kMaxSignificantDigits = 17;

// The "%0.10f" text of a rounded value without its trailing zeros; the
// point (the locale's or '.') goes too with bDropPoint, else one 0 stays.
CString TrimmedDecimals(CString text, BOOL bDropPoint) {
  int length = text.GetLength();
  while (length > 0 && text[length - 1] == '0') --length;
  text.Truncate(length);
  if (length > 0 && !std::isdigit(static_cast<unsigned char>(text[length - 1]))) {
    if (bDropPoint)
      text.Truncate(length - 1);
    else
      text += '0';
  }
  return text;
}

// 10^(nDigits-1) built by repeated multiplication; stops growing once it
// has overflowed to infinity, which does not change any result.
double RoundingLimit(int nDigits) {
  double limit = 1.0;
  for (int i = 1; i < nDigits && !std::isinf(limit); ++i) limit *= 10.0;
  return limit;
}

}  // namespace

double RoundSignificant(double value, int nDigits) {
  if (nDigits < 1) return value;
  if (value == 0.0) return 0.0;
  if (std::isinf(value) || std::isnan(value)) return value;
  // A double carries at most 17 significant digits: more leave it as it is
  // (the scaling would overflow to INF for a few hundred digits).
  if (nDigits > kMaxSignificantDigits) return value;

  double x = value;
  double sign = 1.0;
  if (x < 0.0) {
    sign = -1.0;
    x = -x;
  }
  const double limit = RoundingLimit(nDigits);
  int exponent = 0;
  while (x < limit) {
    x *= 10.0;
    ++exponent;
  }
  while (x > limit * 10.0) {
    x /= 10.0;
    --exponent;
  }
  x = std::floor(x + 0.5000000000001);
  double scale = 1.0;
  int steps = exponent;
  while (exponent < 0) {
    scale *= 10.0;
    ++exponent;
  }
  while (exponent > 0) {
    scale /= 10.0;
    --exponent;
  }
  double result = x * scale;
  // A scale below the normal range (values near the smallest double) loses
  // its digits or becomes 0: divide the rounded digits step by step instead.
  if (scale < DBL_MIN) {
    result = x;
    for (; steps > 0; --steps) result /= 10.0;
  }
  // Rounding up at the top of the range gives the largest double, not INF.
  if (std::isinf(result)) result = DBL_MAX;
  return result * sign;
}

CString FormatSignificant(double value, int nDigits, BOOL bDropPoint) {
  const double x = RoundSignificant(value, nDigits);
  if (std::isnan(x)) return CString("NaN");
  if (std::isinf(x)) return CString(x > 0 ? "INF" : "-INF");

  return TrimmedDecimals(FormatDoubleInLocale(x, std::chars_format::fixed, 10), bDropPoint);
}

CString FormatSignificantExponent(double value, int nDigits) {
  const double x = RoundSignificant(value, nDigits);
  if (std::isnan(x) || std::isinf(x) || x == 0.0) return FormatSignificant(x, -1, TRUE);
  CString text;
  if (nDigits >= 1 && nDigits <= kMaxSignificantDigits) {
    text = FormatDouble(x, std::chars_format::scientific, nDigits - 1);
  } else {
    // Without a rounding: the fewest digits that give the value back.
    for (int nPrecision = 0; nPrecision < kMaxSignificantDigits; ++nPrecision) {
      text = FormatDouble(x, std::chars_format::scientific, nPrecision);
      if (ParseDouble(text) == x) break;
    }
  }
  const int nExponent = text.Find('e');
  CString mantissa = text.Left(nExponent);
  if (mantissa.Find('.') >= 0) mantissa = TrimmedDecimals(mantissa, TRUE);
  mantissa.Replace('.', CurrentDecimalSeparator());
  return mantissa + text.Mid(nExponent);
}

CString FormatSignificantDot(double value, int nDigits, BOOL bDropPoint) {
  const double x = RoundSignificant(value, nDigits);
  if (std::isnan(x) || std::isinf(x)) return FormatSignificant(x, -1, bDropPoint);
  return TrimmedDecimals(FormatDouble(x, std::chars_format::fixed, 10), bDropPoint);
}

double SignificantDigitStep(double value, int nDigits) {
  if (nDigits < 1 || value == 0.0 || std::isinf(value) || std::isnan(value)) return 0.0;
  const double y = std::fabs(value) / RoundingLimit(nDigits);
  double step = 1.0;
  // The step stops at the smallest power of ten a double holds; dividing on
  // would reach 0 and never end.
  while (step > y && step / 10.0 > 0.0) step /= 10.0;
  while (step * 10.0 < y) step *= 10.0;
  return step;
}

BOOL IsNearlyEqual(double a, double b, double dTolerance) {
  // A NaN difference fails the comparison.
  return std::fabs(a - b) <= dTolerance ? TRUE : FALSE;
}

BOOL IsNearlyEqualRelative(double a, double b) {
  return IsNearlyEqual(a, b, std::fmax(std::fabs(a), std::fabs(b)) / 1000.0);
}

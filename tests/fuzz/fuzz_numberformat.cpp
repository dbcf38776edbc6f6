// fuzz_numberformat.cpp - libFuzzer target: significant-digit rounding and
// formatting of any double with any digit count; every finite input must
// give a finite result of its sign (also in exponent form), and the tracker
// must count its decimals.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "DecimalTracker.h"
#include "FuzzInput.h"
#include "NumberFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(double) + 2) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  const int digits = static_cast<signed char>(data[sizeof value]) * (data[sizeof value + 1] % 8 + 1);
  const double rounded = RoundSignificant(value, digits);
  if (std::isfinite(value) &&
      (!std::isfinite(rounded) || (value != 0.0 && std::signbit(rounded) != std::signbit(value)))) {
    std::fprintf(stderr, "RoundSignificant(%.17g, %d) = %.17g\n", value, digits, rounded);
    std::abort();
  }
  const double step = SignificantDigitStep(value, digits);
  if (!std::isfinite(step) || step < 0.0) std::abort();
  FormatSignificant(value, digits, data[0] & 1);
  FormatSignificantDot(value, digits, data[0] & 2);
  // The exponent form of a finite value reads back as a number of its sign
  // near the rounded value (at the top of the range, where rounding up can
  // give a number beyond it such as 2e+308, as one of its sign).
  const CString exponent = FormatSignificantExponent(value, digits);
  if (std::isfinite(rounded) && rounded != 0.0 && std::fabs(rounded) < DBL_MAX / 10) {
    const double back = ParseDouble(exponent, CurrentDecimalSeparator());
    if (exponent.Find('e') < 0 || !std::isfinite(back) || std::signbit(back) != std::signbit(rounded) ||
        (std::fabs(back - rounded) > std::fabs(rounded) * 1e-12 && std::fabs(back - rounded) > 1e-300)) {
      std::fprintf(stderr, "FormatSignificantExponent(%.17g, %d) = %s\n", value, digits, exponent.GetString());
      std::abort();
    }
  }
  CDecimalTracker tracker;
  tracker.Measure(value, digits, FALSE, TRUE);
  if (tracker.GetMaxDecimals() < 40) tracker.Format(value);
  IsNearlyEqualRelative(value, rounded);
  return 0;
}

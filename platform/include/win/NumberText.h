// NumberText.h - numbers as text with '.' as the decimal separator whatever
// the C run-time locale: one formatter, one reader of decimals and one
// reader of integers clamped to a range; and the separator of the C
// run-time locale, which the user's texts use and these never do, with the
// formatter and a check of typed decimals that take it.
//
// In the platform layer (platform/include; implemented in
// platform/base/NumberText.cpp over <charconv>, C++17 only). Used wherever
// a number is stored or exchanged rather than shown to the user: the
// settings store, the data file, the user units, the conductivity table,
// PDF operands, the report and skin templates. Invariants: nothing here
// reads or changes the process's locale, so it is safe from any thread and
// gives the same text under "german" as under "C"; FormatDouble(x) read back
// by ParseDouble is x again, bit for bit (NaN stays NaN).
#pragma once

#include "win/String.h"

#include <charconv>
#include <climits>

// The shortest text that ParseDouble reads back as the same double (fixed
// or exponent notation, whichever is shorter: "0.1", "1e-09", "1e+300");
// "inf", "-inf", "nan" for the values that are no number.
CString FormatDouble(double dValue);

// As printf would write it in the "C" locale: std::chars_format::fixed is
// "%.*f", scientific "%.*e", general "%.*g", with nPrecision (0 or more)
// as the precision.
CString FormatDouble(double dValue, std::chars_format format, int nPrecision);

// FormatDouble(dValue, format, nPrecision) with the decimal separator of
// the C run-time locale in place of the point: what printf writes under
// that locale (the texts shown to the user).
CString FormatDoubleInLocale(double dValue, std::chars_format format, int nPrecision);

// The number at the start of pszText as strtod reads it in the "C" locale:
// leading white space, a sign, decimal or "0x" hexadecimal digits with an
// exponent, "inf", "infinity" and "nan" in any case; reading stops at the
// first character that does not fit. chSeparator, when it is not '.',
// counts as a decimal separator too ("1,5" with ',' is 1.5). Too large a
// value gives +-HUGE_VAL, too small a one +-0. No number (also an empty or
// NULL text) gives 0. *ppEnd, when ppEnd is not NULL, receives where
// reading stopped (pszText itself when there was no number).
double ParseDouble(LPCTSTR pszText, char chSeparator = '.', LPCTSTR* ppEnd = nullptr);

// TRUE when the whole text, but for white space around it, is a decimal
// number as a person types it: a sign only in front, digits, at most one
// decimal separator ('.', and chSeparator too) and at least one digit.
// *pValue then receives the number as ParseDouble reads it. Any other text
// (also an empty or NULL one, a sign behind the digits, a second separator,
// an exponent, "inf", "0x...") gives FALSE and *pValue 0, and so do digits
// too many for a double (a run of 400), which would read as infinity.
BOOL ParseDecimal(LPCTSTR pszText, char chSeparator, double* pValue);

// The decimal integer at the start of pszText as strtol reads it (leading
// white space, a sign, digits up to the first other character), limited to
// lMin...lMax: a value outside, also one beyond the range of long, gives the
// nearer limit. No digits (also an empty or NULL text) give 0, clamped as
// well. *ppEnd as for ParseDouble.
// lMin must not exceed lMax.
long ParseClampedInteger(LPCTSTR pszText, long lMin, long lMax, LPCTSTR* ppEnd = nullptr);
// ParseClampedInteger over the int range: atoi's reading, without its
// undefined overflow.
inline int ParseInt(LPCTSTR pszText) { return static_cast<int>(ParseClampedInteger(pszText, INT_MIN, INT_MAX)); }

// The decimal separator of the C run-time locale in force (',' under
// "german"): the second character of 1.1 printed with "%1.1f".
char CurrentDecimalSeparator();

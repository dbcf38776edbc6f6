// NumberFormat.h - rounding to significant digits and the number texts shown
// to the user.
//
// In the data and sizing core. Every number the program shows (edit
// fields, static texts, list columns, report variables, chart labels) goes
// through FormatSignificant; the select-fluid dialog writes numbers into SQL
// text with FormatSignificantDot; the chart builder's CDecimalTracker
// (DecimalTracker.h) measures with FormatSignificant. Invariant: the texts
// use the decimal separator of the C run-time locale in force (',' under
// "german"), except FormatSignificantDot, which always uses '.'; no text has
// a length limit, so a value of any magnitude formats completely.
#pragma once

#include "win/Afx.h"
#include "win/NumberText.h"  // CurrentDecimalSeparator, FormatDoubleInLocale

// The value rounded to nDigits significant digits, halves away from zero
// (with a tiny upward bias). nDigits < 1, zero, infinities and NaN come back
// unchanged (zero as +0). The value is scaled into the rounding window by
// single steps of ten, so the results are exactly those of that arithmetic.
double RoundSignificant(double value, int nDigits);

// RoundSignificant, printed with ten decimals in the current locale and
// stripped of trailing zeros; a bare separator left at the end is dropped
// (bDropPoint) or followed by "0". NaN gives "NaN", infinities "INF"/"-INF".
// Examples: (1234.5678, 3, TRUE) "1230", (..., FALSE) "1230.0";
// (0.0012345, 2) "0.0012"; (2.5, 1) "3"; (-2.5, 1) "-3".
CString FormatSignificant(double value, int nDigits, BOOL bDropPoint);

// The value rounded as FormatSignificant rounds it, in exponent form: its
// significant digits with the current locale's separator after the first
// and no trailing zeros, then "e", the exponent's sign and at least two
// digits: (1e26, 6) "1e+26", (-1234567, 3) "-1.23e+06", (0.5, 6) "5e-01".
// For numbers whose fixed form is too long for their place on the screen.
// NaN and infinities as FormatSignificant gives them; zero is "0".
CString FormatSignificantExponent(double value, int nDigits);

// FormatSignificant with every ',' replaced by '.' (numbers in SQL text).
CString FormatSignificantDot(double value, int nDigits, BOOL bDropPoint);

// The place value of the last of nDigits significant digits of the value
// (1234 and 2 digits: 100); 0 for nDigits < 1, zero, infinities and NaN.
double SignificantDigitStep(double value, int nDigits);

// |a - b| <= dTolerance; FALSE when the difference is not a number.
BOOL IsNearlyEqual(double a, double b, double dTolerance);
// IsNearlyEqual with the tolerance max(|a|, |b|) / 1000.
BOOL IsNearlyEqualRelative(double a, double b);

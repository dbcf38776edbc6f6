// NumberText.cpp - locale-neutral number texts over <charconv>.
//
// In platform/base (C++17 std only). std::to_chars and std::from_chars
// never look at the C run-time locale; what they do not do as printf and
// strtod do (white space, a '+' sign, the "0x" prefix, a value out of
// range) is added here, so that callers that used atof, strtol and "%f"
// under a switched locale read and write the same texts as before.
#include "win/NumberText.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The characters isspace accepts in the "C" locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The leading white space and sign of a number: *pNegative tells the sign.
const char* SkipBlanksAndSign(const char* p, bool* pNegative) {
  while (IsBlank(*p)) ++p;
  *pNegative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  return p;
}

// For a number from_chars found out of range (first...last, no sign): true
// when it is too large for a double, false when too small. Its order of
// magnitude is the position of its first non-zero digit against the point
// plus its exponent; out of range, that sum is far from 0 either way.
bool IsTooLarge(const char* p, const char* last, bool bHex) {
  auto isDigit = [bHex](char c) { return bHex ? IsHexDigit(c) : IsDecimalDigit(c); };
  while (p < last && *p == '0') ++p;
  long nIntegerDigits = 0;
  for (; p < last && isDigit(*p); ++p) ++nIntegerDigits;
  long nLeadingZeros = 0;
  if (p < last && *p == '.') {
    ++p;
    if (nIntegerDigits == 0)
      for (; p < last && *p == '0'; ++p) ++nLeadingZeros;
    while (p < last && isDigit(*p)) ++p;
  }
  long nExponent = 0;
  const char chExponent = bHex ? 'p' : 'e';
  if (p < last && (*p | 0x20) == chExponent) nExponent = ParseClampedInteger(p + 1, -1000000000L, 1000000000L);
  long nOrder = nIntegerDigits > 0 ? nIntegerDigits : -(nLeadingZeros + 1);
  if (bHex) nOrder *= 4;  // the exponent of a hexadecimal number counts powers of two
  return nOrder + nExponent > 0;
}

// ParseDouble for a text with '.' as its only separator.
double ReadDouble(const char* pszText, const char** ppEnd) {
  *ppEnd = pszText;
  bool bNegative = false;
  const char* p = SkipBlanksAndSign(pszText, &bNegative);
  // from_chars takes a '-' of its own: after our sign it would be a second.
  if (*p == '-') return 0.0;
  const char* last = p + std::strlen(p);
  bool bHex = false;
  if (p[0] == '0' && (p[1] | 0x20) == 'x') {
    if (IsHexDigit(p[2]) || (p[2] == '.' && IsHexDigit(p[3]))) {
      bHex = true;
      p += 2;
    } else {
      *ppEnd = p + 1;  // "0x" with no digits is the number 0 and an 'x'
      return bNegative ? -0.0 : 0.0;
    }
  }
  double dValue = 0.0;
  const std::from_chars_result result =
      std::from_chars(p, last, dValue, bHex ? std::chars_format::hex : std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) return 0.0;
  if (result.ec == std::errc::result_out_of_range) dValue = IsTooLarge(p, result.ptr, bHex) ? HUGE_VAL : 0.0;
  *ppEnd = result.ptr;
  return bNegative ? -dValue : dValue;
}

}  // namespace

CString FormatDouble(double dValue) {
  char buffer[64];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, dValue);
  return CString(buffer, static_cast<int>(result.ptr - buffer));
}

CString FormatDouble(double dValue, std::chars_format format, int nPrecision) {
  if (nPrecision < 0) nPrecision = 6;  // as printf takes a negative precision
  // Room for a sign, the 309 integer digits of the largest double, the
  // point, the decimals and an exponent.
  std::vector<char> buffer(static_cast<size_t>(nPrecision) + 330);
  const std::to_chars_result result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), dValue, format, nPrecision);
  return CString(buffer.data(), static_cast<int>(result.ptr - buffer.data()));
}

CString FormatDoubleInLocale(double dValue, std::chars_format format, int nPrecision) {
  CString text = FormatDouble(dValue, format, nPrecision);
  const char chSeparator = CurrentDecimalSeparator();
  if (chSeparator != '.') text.Replace('.', chSeparator);
  return text;
}

double ParseDouble(LPCTSTR pszText, char chSeparator, LPCTSTR* ppEnd) {
  if (ppEnd != nullptr) *ppEnd = pszText;
  if (pszText == nullptr) return 0.0;
  const char* pszRead = pszText;
  std::string strCopy;
  if (chSeparator != '.' && chSeparator != '\0' && std::strchr(pszText, chSeparator) != nullptr) {
    strCopy = pszText;
    std::replace(strCopy.begin(), strCopy.end(), chSeparator, '.');
    pszRead = strCopy.c_str();
  }
  const char* pszEnd = pszRead;
  const double dValue = ReadDouble(pszRead, &pszEnd);
  if (ppEnd != nullptr) *ppEnd = pszText + (pszEnd - pszRead);
  return dValue;
}

BOOL ParseDecimal(LPCTSTR pszText, char chSeparator, double* pValue) {
  *pValue = 0.0;
  if (pszText == nullptr) return FALSE;
  const char* p = pszText;
  while (IsBlank(*p)) ++p;
  const char* pszNumber = p;
  if (*p == '+' || *p == '-') ++p;
  int nDigits = 0;
  int nSeparators = 0;
  for (; *p != '\0' && !IsBlank(*p); ++p) {
    if (IsDecimalDigit(*p))
      ++nDigits;
    else if (*p == '.' || *p == chSeparator)
      ++nSeparators;
    else
      return FALSE;
  }
  while (IsBlank(*p)) ++p;
  if (*p != '\0' || nDigits == 0 || nSeparators > 1) return FALSE;
  const double dValue = ParseDouble(pszNumber, chSeparator);
  if (!std::isfinite(dValue)) return FALSE;
  *pValue = dValue;
  return TRUE;
}

long ParseClampedInteger(LPCTSTR pszText, long lMin, long lMax, LPCTSTR* ppEnd) {
  assert(lMin <= lMax);  // std::clamp is undefined otherwise
  if (ppEnd != nullptr) *ppEnd = pszText;
  long lValue = 0;
  if (pszText != nullptr) {
    bool bNegative = false;
    const char* p = SkipBlanksAndSign(pszText, &bNegative);
    unsigned long ulMagnitude = 0;
    const std::from_chars_result result = std::from_chars(p, p + std::strlen(p), ulMagnitude, 10);
    if (result.ec != std::errc::invalid_argument) {
      const bool bOverflow = result.ec == std::errc::result_out_of_range;
      const unsigned long ulLongMax = static_cast<unsigned long>(LONG_MAX);
      if (bNegative)
        lValue = bOverflow || ulMagnitude > ulLongMax ? LONG_MIN : -static_cast<long>(ulMagnitude);
      else
        lValue = bOverflow || ulMagnitude > ulLongMax ? LONG_MAX : static_cast<long>(ulMagnitude);
      if (ppEnd != nullptr) *ppEnd = result.ptr;
    }
  }
  return std::clamp(lValue, lMin, lMax);
}

char CurrentDecimalSeparator() {
  char text[32];
  std::snprintf(text, sizeof text, "%1.1f", 1.1);
  return text[1];
}

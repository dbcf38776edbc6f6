// FormatConversions.cpp - the argument signature of a printf format.
//
// In the common library.
#include "FormatConversions.h"

#include <cstring>

namespace {

// The argument class of a conversion letter; NULL for one we do not accept.
LPCSTR ArgumentClass(char c) {
  // 'n' and unknown letters get NULL and so become "?". The '\0' tests matter: strchr also finds a
  // string's terminator, so without them the end of the text would be classed "u".
  if (c == 'd' || c == 'i') return "d";
  if (c != '\0' && std::strchr("ouxX", c) != nullptr) return "u";
  if (c != '\0' && std::strchr("eEfFgGaA", c) != nullptr) return "f";
  if (c == 'c') return "c";
  if (c == 's') return "s";
  if (c == 'p') return "p";
  return nullptr;
}

void AddWord(CString& strSignature, LPCSTR pszWord) {
  // A blank goes only between words, so one conversion gives a single word with no separator.
  if (!strSignature.IsEmpty()) strSignature += ' ';
  strSignature += pszWord;
}

}  // namespace

CString FormatConversionSignature(LPCSTR pszFormat) {
  CString strSignature;
  if (pszFormat == nullptr) return strSignature;
  const char* p = pszFormat;
  while (*p != '\0') {
    // p steps past the '%' here; "%%" is then skipped whole and adds no word.
    if (*p++ != '%') continue;
    if (*p == '%') {
      ++p;
      continue;
    }
    while (*p != '\0' && std::strchr("-+ #0'", *p) != nullptr) ++p;
    if (*p == '*') {
      AddWord(strSignature, "*");
      ++p;
    }
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        AddWord(strSignature, "*");
        ++p;
      }
      while (*p >= '0' && *p <= '9') ++p;
    }
    CString strLength;
    while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr) strLength += *p++;
    LPCSTR pszClass = ArgumentClass(*p);
    if (pszClass == nullptr) {
      AddWord(strSignature, "?");
      // A '%' at the very end gives "?" and stops, so the ++p below never steps over the
      // terminator.
      if (*p == '\0') break;
    } else {
      AddWord(strSignature, strLength + pszClass);
    }
    ++p;
  }
  return strSignature;
}

BOOL HaveSameFormatConversions(LPCSTR pszFormat, LPCSTR pszOther) {
  const CString a = FormatConversionSignature(pszFormat);
  const CString b = FormatConversionSignature(pszOther);
  // Equal signatures holding "?" still fail, so "%n" against "%n" is refused.
  return a == b && a.Find('?') < 0;
}

// HtmlFontSize.cpp - the size of a "font" tag.
#include "HtmlFontSize.h"

#include "win/NumberText.h"

BOOL ReadHtmlFontSize(const CString& value, int* pPoints) {
  // "12pt" gives 12; a bare "pt" is too short and is read against the 1-to-7 table instead.
  if (value.GetLength() >= 3 && value.Right(2) == "pt") {
    *pPoints = ParseInt(value.Left(value.GetLength() - 2));
    return TRUE;
  }
  // Indexed by size minus one: size "3" gives kSizes[2], 12 points.
  static const int kSizes[] = {8, 10, 12, 14, 16, 20, 26};
  const int n = ParseInt(value);
  if (n < 1 || n > 7) return FALSE;
  *pPoints = kSizes[n - 1];
  return TRUE;
}

// FontChecks.h - what every font metrics reader promises of a font it read,
// checked by the font targets: one width for each code of its character
// range (a range inside 0..255), every other code measuring the missing
// width, and a text measuring the sum of its codes' widths.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "PdfFont.h"

namespace fuzz {

inline void FontFails(const char* what, int a, int b) {
  std::fprintf(stderr, "font: %s (%d, %d)\n", what, a, b);
  std::abort();
}

inline void CheckFont(const CPdfFont& font) {
  const int first = font.m_nFirstChar, last = font.m_nLastChar;
  if (first < 0 || last > 255 || first > last) FontFails("a character range outside 0..255", first, last);
  if (font.m_aWidths.GetSize() != last - first + 1)
    FontFails("not one width for each code of the range", static_cast<int>(font.m_aWidths.GetSize()), last - first + 1);
  char text[257];
  double sum = 0;
  for (int code = 0; code < 256; ++code) {
    const int width = font.GetCharWidth(code);
    const int expected = code >= first && code <= last ? font.m_aWidths[code - first] : font.m_nMissingWidth;
    if (width != expected) FontFails("a code measures another width than its own", code, width);
    text[code] = static_cast<char>(code == 0 ? 1 : code);  // a text has no zero byte
    sum += code == 0 ? font.GetCharWidth(1) : width;
  }
  text[256] = '\0';
  const double measured = font.GetTextWidth(text, 10.0), expected = sum / 1000.0 * 10.0;
  if (std::fabs(measured - expected) > 1e-6 * (1.0 + std::fabs(expected)))
    FontFails("a text measures another width than its codes'", static_cast<int>(measured), static_cast<int>(expected));
}

}  // namespace fuzz

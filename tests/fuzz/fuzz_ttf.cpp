// fuzz_ttf.cpp - libFuzzer target: CPdfTtfFont::ReadFontFile (offset table,
// head, hhea, OS/2, post, hmtx, cmap formats 0, 4 and 6) on arbitrary bytes;
// a font it read keeps the promises of FontChecks.h, and its widths, made of
// the file's unsigned advance widths, are none negative.
#include "FontChecks.h"
#include "FuzzInput.h"
#include "PdfTtfFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPdfTtfFont font;
  if (!font.ReadFontFile(fuzz::WriteInput(data, size, ".ttf").c_str())) return 0;
  fuzz::CheckFont(font);
  for (INT_PTR i = 0; i < font.m_aWidths.GetSize(); ++i)
    if (font.m_aWidths[i] < 0) fuzz::FontFails("a negative advance width", static_cast<int>(i), font.m_aWidths[i]);
  return 0;
}

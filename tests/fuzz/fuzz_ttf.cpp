// fuzz_ttf.cpp - libFuzzer target: CPdfTtfFont::ReadFontFile (offset table,
// head, hhea, OS/2, post, hmtx, cmap formats 0, 4 and 6) on arbitrary bytes.
#include "FuzzInput.h"
#include "PdfTtfFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPdfTtfFont font;
  if (font.ReadFontFile(fuzz::WriteInput(data, size, ".ttf").c_str())) font.GetTextWidth("The quick brown fox", 10.0);
  return 0;
}

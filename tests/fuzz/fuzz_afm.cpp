// fuzz_afm.cpp - libFuzzer target: CPdfAfmFont::ParseAfm on arbitrary text;
// a font it read keeps the promises of FontChecks.h.
#include "FontChecks.h"
#include "FuzzInput.h"
#include "PdfAfmFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPdfAfmFont font;
  if (font.ParseAfm(fuzz::WriteInput(data, size, ".afm").c_str())) fuzz::CheckFont(font);
  return 0;
}

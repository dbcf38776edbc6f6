// fuzz_afm.cpp - libFuzzer target: CPdfAfmFont::ParseAfm on arbitrary text.
#include "FuzzInput.h"
#include "PdfAfmFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPdfAfmFont font;
  if (font.ParseAfm(fuzz::WriteInput(data, size, ".afm").c_str())) font.GetTextWidth("The quick brown fox", 10.0);
  return 0;
}

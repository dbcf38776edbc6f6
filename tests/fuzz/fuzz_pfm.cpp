// fuzz_pfm.cpp - libFuzzer target: the PFM checks, the conversion to AFM
// text and the parse of that text (CPdfPfmFont::ConvertPfmToAfm); a font it
// read keeps the promises of FontChecks.h.
#include "FontChecks.h"
#include "FuzzInput.h"
#include "PdfPfmFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = fuzz::WriteInput(data, size, ".pfm");
  CPdfPfmFont font;
  if (font.ConvertPfmToAfm(path.c_str())) fuzz::CheckFont(font);
  CPdfPfmFont::ReadPostScriptName(path.c_str());
  return 0;
}

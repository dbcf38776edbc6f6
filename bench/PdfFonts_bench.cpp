// PdfFonts_bench.cpp - loading PDF font metrics.
//
// BM_TtfLoadArial is CPdfTtfFont::Load("Arial") as the PDF writer runs it
// for every report face once the face map is filled and the file has been
// read once: map look-up, fonts folder, the file's size and time, the
// metrics taken from memory. BM_TtfReadArialFile is the read those replace
// (open, map, every table, the glyph maps). BM_TtfLoadArialFillingTheMap
// adds the first-use cost of the face map (the installed-fonts key,
// answered from fontconfig). BM_AfmParse is CPdfAfmFont::ParseAfm of NimbusSans-Regular.afm
// (855 character metrics); BM_PfmConvert is the whole Type 1 path from a PFM
// file (checks, AFM text, temporary file, parse). The goal is under 1 ms per
// load for the first, third and fourth.
#include <benchmark/benchmark.h>

#include "PdfAfmFont.h"
#include "PdfGlyphNames.h"
#include "PdfPfmFont.h"
#include "PdfTtfFont.h"

namespace {

void BM_TtfLoadArial(benchmark::State& state) {
  {
    CPdfTtfFont first;  // fills the face map
    if (!first.Load("Arial")) {
      state.SkipWithError("Arial has no font file");
      return;
    }
  }
  for (auto _ : state) {
    CPdfTtfFont font;
    benchmark::DoNotOptimize(font.Load("Arial"));
  }
}
BENCHMARK(BM_TtfLoadArial)->Unit(benchmark::kMicrosecond);

void BM_TtfReadArialFile(benchmark::State& state) {
  CString file;
  if (!CPdfTtfFont().FindFontFile("Arial", file)) {
    state.SkipWithError("Arial has no font file");
    return;
  }
  const CString path = CPdfFont::MakeFontFilePath(CPdfFont::GetFontsFolder(nullptr), file);
  for (auto _ : state) {
    CPdfTtfFont font;
    benchmark::DoNotOptimize(font.ReadFontFile(path));
  }
}
BENCHMARK(BM_TtfReadArialFile)->Unit(benchmark::kMicrosecond);

void BM_TtfLoadArialFillingTheMap(benchmark::State& state) {
  for (auto _ : state) {
    g_mapTrueTypeFontFiles.RemoveAll();
    CPdfTtfFont font;
    benchmark::DoNotOptimize(font.Load("Arial"));
  }
}
BENCHMARK(BM_TtfLoadArialFillingTheMap)->Unit(benchmark::kMicrosecond);

void BM_AfmParse(benchmark::State& state) {
  const char path[] = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.afm";
  for (auto _ : state) {
    CPdfAfmFont font;
    if (!font.ParseAfm(path)) {
      state.SkipWithError("no URW AFM file");
      return;
    }
  }
}
BENCHMARK(BM_AfmParse)->Unit(benchmark::kMicrosecond);

void BM_PfmConvert(benchmark::State& state) {
  const char path[] = ZEL_FONT_DATA_DIR "/NimbusSans-Regular.pfm";
  for (auto _ : state) {
    CPdfPfmFont font;
    if (!font.ConvertPfmToAfm(path)) {
      state.SkipWithError("no PFM fixture");
      return;
    }
  }
}
BENCHMARK(BM_PfmConvert)->Unit(benchmark::kMicrosecond);

}  // namespace

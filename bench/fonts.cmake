# PDF font metrics: CPdfTtfFont::Load of "Arial" (registry look-up, file
# mapping, table reads) and CPdfAfmFont::ParseAfm of a URW AFM file; each
# should stay under 1 ms per load once the face map is filled.
zel_bench(PdfFonts_bench SOURCES PdfFonts_bench.cpp LIBS ReportLib)
target_compile_definitions(PdfFonts_bench PRIVATE
  ZEL_FONT_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/Libraries/ReportLib/fonts/data")

# The PDF writer: CReportExporterPdf::Export of a three-page report with
# four graph pages' worth of elements and a picture; should stay under
# 20 ms, its file within 1.3 times qpdf's level-9 rewrite.
zel_bench(ReportExporterPdf_bench SOURCES ReportExporterPdf_bench.cpp LIBS ReportLib TinyXML::TinyXML)
target_compile_definitions(ReportExporterPdf_bench PRIVATE
  ZEL_BENCH_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/Libraries/ReportLib/report/data")

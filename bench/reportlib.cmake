# Report drawing: BuildPages plus every page of a three-page A4 report
# (tables, texts, a picture, an HTML block) into a memory DC at 600 dpi,
# beside the least QPainter drawing of the same pages (the same rows,
# texts, fills and picture), the floor of what any drawing layer over Qt
# can reach; read as the ratio of the two.
find_package(Qt6 REQUIRED COMPONENTS Gui)
zel_bench(ReportDraw_bench SOURCES ReportDraw_bench.cpp LIBS ReportLib Qt6::Gui TinyXML::TinyXML)
target_compile_definitions(ReportDraw_bench PRIVATE ZEL_BENCH_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
# The cases share one application object: the floor first and then the
# others in one process (their registration order), and all of them in
# random interleaving.
zel_bench_outcome_checks(ReportDraw_bench FloorFirst)

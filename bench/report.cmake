# The results page and the sizing report inside the running program
# (report/InProgram.h): entering the page for a real case (goal under 40 ms)
# and the selected result to its PDF report (goal under 60 ms), each beside
# the steps it is made of (report/ResultsReport_bench.cpp); and the sizing
# report drawn at 600 dpi beside the least QPainter drawing of the same
# pages (report/SizingReportDraw_bench.cpp).
set(in_program_sources ${CMAKE_CURRENT_SOURCE_DIR}/report/InProgram.cpp ${CMAKE_SOURCE_DIR}/app/Globals.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/OffscreenPlatform.cpp)
add_executable(ResultsReport_bench report/ResultsReport_bench.cpp ${in_program_sources})
target_link_libraries(ResultsReport_bench PRIVATE zelapp zel_resources benchmark::benchmark)
target_include_directories(ResultsReport_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/utils)

find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(SizingReportDraw_bench report/SizingReportDraw_bench.cpp report/PageRecording.cpp ${in_program_sources})
target_link_libraries(SizingReportDraw_bench PRIVATE zelapp zel_resources Qt6::Gui benchmark::benchmark)
target_include_directories(SizingReportDraw_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/utils)
# The floor's pages are the program's (its check case fails otherwise) and
# every case runs without an error, in their order and interleaved.
zel_bench_outcome_checks(SizingReportDraw_bench SamePages)
# Every step of the results page and its report runs without an error; the
# heap case (4,000 actions, a run of its own) fails when the page's heap
# grows by more than 8 bytes per action after the first 1,000.
add_test(NAME ResultsReport_bench.Outcomes COMMAND ResultsReport_bench --benchmark_min_time=0.01
  --benchmark_min_warmup_time=0 --benchmark_filter=-BM_ResultsPageHeapPerAction)
add_test(NAME ResultsReport_bench.HeapPerAction COMMAND ResultsReport_bench
  --benchmark_filter=BM_ResultsPageHeapPerAction)
set_tests_properties(ResultsReport_bench.Outcomes ResultsReport_bench.HeapPerAction PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen" FAIL_REGULAR_EXPRESSION "ERROR OCCURRED" LABELS bench)

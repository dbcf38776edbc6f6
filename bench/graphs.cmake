# The chart builder on a result of a real sizing run: the four graphs of the
# sizing report as element text, and the results page's graph document read
# back by the report library (what entering the results page spends on a graph).
zel_bench(Graphs_bench SOURCES Graphs_bench.cpp ${CMAKE_SOURCE_DIR}/tests/utils/CoreGlobals.cpp
  LIBS zelapp core Database WinAppEx ReportLib)
target_compile_definitions(Graphs_bench PRIVATE
  ZEL_DATA_SCRIPT="${CMAKE_SOURCE_DIR}/resources/data/MidData.sql")

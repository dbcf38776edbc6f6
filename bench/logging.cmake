# One written log line against a bare write(2) of the same bytes.
zel_bench(logging_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TraceLog_bench.cpp LIBS Logging)

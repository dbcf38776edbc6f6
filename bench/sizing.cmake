# The sizing core: one full sizing run over the product's data (every
# offered combination with its curve) and the start-up load of the units.
# The core's process-wide objects come from the core tests' CoreGlobals.cpp.
zel_bench(Sizing_bench SOURCES Sizing_bench.cpp ${CMAKE_SOURCE_DIR}/tests/utils/CoreGlobals.cpp
  LIBS core Database)
target_compile_definitions(Sizing_bench PRIVATE
  ZEL_DATA_SCRIPT="${CMAKE_SOURCE_DIR}/resources/data/MidData.sql")

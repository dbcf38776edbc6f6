# zel_core_test(NAME SOURCES...): a test program of the sizing core, with
# the shared fixture and globals (tests/utils) and the product's data
# script as ZEL_DATA_SCRIPT. Included by the CMakeLists of tests/core/units,
# records, sizing, fluids and tables and of tests/app/dialogs, graph, report
# and tools; the fuzz targets and the core's benchmarks take CoreGlobals.cpp.
set(ZEL_CORE_TEST_DIR ${CMAKE_CURRENT_LIST_DIR}/utils)
function(zel_core_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  zel_test(${name}
    SOURCES ${ARG_SOURCES} ${ZEL_CORE_TEST_DIR}/CoreFixture.cpp ${ZEL_CORE_TEST_DIR}/CoreGlobals.cpp
    LIBS core Database WinAppEx)
  target_include_directories(${name} PRIVATE ${ZEL_CORE_TEST_DIR})
  target_compile_definitions(${name} PRIVATE ZEL_DATA_SCRIPT="${CMAKE_SOURCE_DIR}/resources/data/MidData.sql")
endfunction()

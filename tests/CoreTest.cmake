# zel_core_test(NAME [APPLICATION_OBJECT] SOURCES...): a test program of the
# sizing core, with the shared fixture and globals (tests/utils) and the
# product's data script as ZEL_DATA_SCRIPT. Included by the CMakeLists of
# tests/core/units, records, sizing, fluids, tables and ui and of
# tests/app/dialogs, graph, report and tools; the fuzz targets and the core's
# benchmarks take CoreGlobals.cpp. It links the core and the translator
# only, no window layer (tests/core/ui adds it); with APPLICATION_OBJECT (the
# program's tests) the fixture runs the application base class, which links
# it.
set(ZEL_CORE_TEST_DIR ${CMAKE_CURRENT_LIST_DIR}/utils)
function(zel_core_test name)
  cmake_parse_arguments(ARG "APPLICATION_OBJECT" "" "SOURCES" ${ARGN})
  zel_test(${name}
    SOURCES ${ARG_SOURCES} ${ZEL_CORE_TEST_DIR}/CoreFixture.cpp ${ZEL_CORE_TEST_DIR}/CoreGlobals.cpp
    LIBS core Database Translator)
  target_include_directories(${name} PRIVATE ${ZEL_CORE_TEST_DIR})
  target_compile_definitions(${name} PRIVATE ZEL_DATA_SCRIPT="${CMAKE_SOURCE_DIR}/resources/data/MidData.sql")
  if(ARG_APPLICATION_OBJECT)
    target_link_libraries(${name} PRIVATE WinAppEx)
    target_compile_definitions(${name} PRIVATE ZEL_CORE_TEST_APPLICATION_OBJECT)
  endif()
endfunction()

# Helpers shared by the folders' CMakeLists.

# zel_library(NAME [DEPS ...]): a static library of every .cpp in the calling
# folder (not recursive), with the folder as its public include directory.
function(zel_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# zel_test(NAME SOURCES... LIBS ... [SHARDS n]): a GoogleTest program
# registered with CTest as one entry, NAME, that runs the whole program in
# the build's bin folder with the offscreen Qt platform (with SHARDS, n
# entries NAME/1of<n> .. NAME/<n>of<n>, each a GoogleTest shard of it, so that
# a long program spreads over ctest's jobs). Cases that need a process of
# their own leave the whole run through zel_test_fresh_process. The
# programs and their filters are listed in <build>/test-programs.txt for
# tools/shuffle-tests.sh.
function(zel_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBS;RESOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Test files are compiled eight to a unit: GoogleTest's headers are parsed
  # once per unit instead of once per file.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/utils)
  target_compile_definitions(${name} PRIVATE
    ZEL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    ZEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set_property(TARGET ${name} PROPERTY ZEL_FRESH_PROCESS "")
  set_property(GLOBAL APPEND PROPERTY ZEL_TEST_PROGRAMS ${name})
  # Every case but those of zel_test_fresh_process (filled in later, read
  # when the build files are generated).
  set(filter "--gtest_filter=*-$<JOIN:$<TARGET_PROPERTY:${name},ZEL_FRESH_PROCESS>,:>")
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} ${filter} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS program)
  else()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
      math(EXPR n "${i} + 1")
      add_test(NAME ${name}/${n}of${ARG_SHARDS} COMMAND ${name} ${filter} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
      set_tests_properties(${name}/${n}of${ARG_SHARDS} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}"
        LABELS program)
    endforeach()
  endif()
endfunction()

# zel_test_whole_leak_stacks(NAME): in the sanitizer build, the CTest entries
# of the test program NAME unwind every allocation whole and take the leak
# rules of tools/lsan.supp, which pass over only what fontconfig leaks on its
# own: for the programs that test the project's own fontconfig calls. The
# rest of the suite unwinds fast (tools/test.sh), which is several times
# quicker under the sanitizers but can name only the whole library.
function(zel_test_whole_leak_stacks name)
  if(NOT ZEL_SANITIZE)
    return()
  endif()
  get_property(entries DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY TESTS)
  foreach(entry ${entries})
    if(entry STREQUAL name OR entry MATCHES "^${name}/")
      set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0"
        "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp")
    endif()
  endforeach()
endfunction()

# zel_test_fresh_process(NAME PATTERN...): the cases of the test program NAME
# that match the GoogleTest patterns (Suite.Case, with * and ?) run each in a
# process of its own, as CTest entries NAME.Suite.Case, and not in the whole
# run. Only for a case that needs a fresh process; the caller says why
# beside the call. (Every program passes whole, shuffled and repeated; the
# printing library's load-once cases, platform_qt_cups_tests, are the ones
# that still run each in a process of their own.)
function(zel_test_fresh_process name)
  set_property(TARGET ${name} APPEND PROPERTY ZEL_FRESH_PROCESS ${ARGN})
  list(JOIN ARGN ":" patterns)
  # Parameterised tests are named by index: printed values can hold
  # padding bytes that differ between listing and running.
  gtest_discover_tests(${name} NO_PRETTY_VALUES
    TEST_PREFIX "${name}."
    TEST_FILTER "${patterns}"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS fresh-process
    DISCOVERY_TIMEOUT 60)
endfunction()

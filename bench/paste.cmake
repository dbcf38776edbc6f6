# Pasting into a number field inside the running program
# (paste/Paste_bench.cpp): 100,000 characters within 0.25 s, checked as an
# outcome together with the text the field then holds (the text only in a
# sanitizer build, whose allocator the toolkit's layout runs through).
add_executable(Paste_bench paste/Paste_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/report/InProgram.cpp
  ${CMAKE_SOURCE_DIR}/app/Globals.cpp ${CMAKE_CURRENT_SOURCE_DIR}/OffscreenPlatform.cpp)
target_link_libraries(Paste_bench PRIVATE zelapp zel_resources benchmark::benchmark)
target_include_directories(Paste_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/utils ${CMAKE_CURRENT_SOURCE_DIR}/report)
if(ZEL_SANITIZE)
  target_compile_definitions(Paste_bench PRIVATE ZEL_SANITIZED_BUILD=1)
endif()
zel_bench_outcome_checks(Paste_bench DigitsFirst)

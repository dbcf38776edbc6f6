# Pasting into a number field inside the running program
# (paste/Paste_bench.cpp): 100,000 characters within 0.25 s, checked as an
# outcome together with the text the field then holds.
add_executable(Paste_bench paste/Paste_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/report/InProgram.cpp
  ${CMAKE_SOURCE_DIR}/app/Globals.cpp ${CMAKE_CURRENT_SOURCE_DIR}/OffscreenPlatform.cpp)
target_link_libraries(Paste_bench PRIVATE zelapp zel_resources benchmark::benchmark)
target_include_directories(Paste_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/utils ${CMAKE_CURRENT_SOURCE_DIR}/report)
zel_bench_outcome_checks(Paste_bench DigitsFirst)

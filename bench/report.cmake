# The results page and the sizing report inside the running program
# (report/InProgram.h): entering the page for a real case (goal under 40 ms)
# and the selected result to its PDF report (goal under 60 ms), each beside
# the steps it is made of (report/ResultsReport_bench.cpp).
set(in_program_sources ${CMAKE_CURRENT_SOURCE_DIR}/report/InProgram.cpp ${CMAKE_SOURCE_DIR}/app/Globals.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/OffscreenPlatform.cpp)
add_executable(ResultsReport_bench report/ResultsReport_bench.cpp ${in_program_sources})
target_link_libraries(ResultsReport_bench PRIVATE zelapp zel_resources benchmark::benchmark)
target_include_directories(ResultsReport_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/utils)


# The results page and the sizing report inside the running program:
# entering the page for a real case (goal under 40 ms) and the selected
# result to its PDF report (goal under 60 ms), each beside the steps it is made of
# (report/ResultsReport_bench.cpp).
add_executable(ResultsReport_bench report/ResultsReport_bench.cpp ${CMAKE_SOURCE_DIR}/app/Globals.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/OffscreenPlatform.cpp)
target_link_libraries(ResultsReport_bench PRIVATE zelapp zel_resources benchmark::benchmark)
target_include_directories(ResultsReport_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/utils)

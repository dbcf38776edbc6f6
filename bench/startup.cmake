# The program's start as a whole process: started, main dialog shown and
# painted once, quit by the modal-dialog test seam (startup/StartupProbe.cpp:
# the program's classes, globals and resources with an entry of its own),
# beside a bare Qt program that shows one dialog, paints it once and quits
# (startup/BareDialog.cpp) and the floor of the program's start, that dialog
# after one sqlite3_exec of the program's data script in one transaction, as
# the program runs it (startup/BareDialogWithScript.cpp).
# Startup_bench starts them again and again in a scratch folder;
# startup/instructions.sh counts their instructions with callgrind.
add_executable(zel_startup_probe startup/StartupProbe.cpp ${CMAKE_SOURCE_DIR}/app/Globals.cpp)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(zel_startup_probe PRIVATE zelapp zel_resources Qt6::Widgets)
add_executable(zel_bare_dialog startup/BareDialog.cpp)
target_link_libraries(zel_bare_dialog PRIVATE Qt6::Widgets)
find_package(SQLite3 REQUIRED)
add_executable(zel_script_floor startup/BareDialogWithScript.cpp)
target_link_libraries(zel_script_floor PRIVATE Qt6::Widgets SQLite::SQLite3)
target_compile_definitions(zel_script_floor PRIVATE ZEL_DATA_SCRIPT="${CMAKE_SOURCE_DIR}/resources/data/MidData.sql")
set_property(SOURCE startup/BareDialogWithScript.cpp APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/data/MidData.sql)
zel_bench(Startup_bench SOURCES startup/Startup_bench.cpp)
add_dependencies(Startup_bench zel_startup_probe zel_bare_dialog zel_script_floor)
target_compile_definitions(Startup_bench PRIVATE
  ZEL_STARTUP_PROBE="$<TARGET_FILE:zel_startup_probe>" ZEL_BARE_DIALOG="$<TARGET_FILE:zel_bare_dialog>"
  ZEL_SCRIPT_FLOOR="$<TARGET_FILE:zel_script_floor>")

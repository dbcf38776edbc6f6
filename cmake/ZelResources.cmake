# Resource scripts compiled by our resource compiler zel-rc (tools/rc).
#
# zel_add_resources(TARGET rcfile [INCLUDE_DIRS dir...])
#   Compiles rcfile at build time into a C++ resource table and adds it to
#   TARGET's sources. The table defines the well-known symbol that the
#   platform layer's resource calls read, so it must end up as an object in
#   the executable: use an executable or an OBJECT library as TARGET (a
#   static archive member nobody references would be dropped by the linker).
#   zel-rc writes a depfile naming the script, every included header and
#   every file a resource names, so a change to any of them recompiles.
#
# zel_add_resource_pack(NAME rcfile OUTPUT file [INCLUDE_DIRS dir...])
#   Builds a resource pack file (a language resource module such as
#   ZEL-EMF_de.dll) from rcfile, as the custom target NAME (part of "all").

function(_zel_rc_include_args out)
  set(args)
  foreach(dir ${ARGN})
    get_filename_component(abs ${dir} ABSOLUTE)
    list(APPEND args -I ${abs})
  endforeach()
  set(${out} ${args} PARENT_SCOPE)
endfunction()

function(zel_add_resources target rcfile)
  cmake_parse_arguments(ARG "" "" "INCLUDE_DIRS" ${ARGN})
  get_filename_component(rc_abs ${rcfile} ABSOLUTE)
  get_filename_component(rc_name ${rcfile} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${rc_name}_resources.cpp)
  _zel_rc_include_args(inc ${ARG_INCLUDE_DIRS})
  add_custom_command(
    OUTPUT ${out}
    COMMAND zel-rc ${inc} --depfile ${out}.d -o ${out} ${rc_abs}
    DEPENDS zel-rc ${rc_abs}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${rcfile}"
    VERBATIM)
  # Each generated table defines its own entry types: one per unit.
  set_source_files_properties(${out} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${target} PRIVATE ${out})
endfunction()

function(zel_add_resource_pack name rcfile)
  cmake_parse_arguments(ARG "" "OUTPUT" "INCLUDE_DIRS" ${ARGN})
  if(NOT ARG_OUTPUT)
    message(FATAL_ERROR "zel_add_resource_pack(${name}): OUTPUT is required")
  endif()
  get_filename_component(rc_abs ${rcfile} ABSOLUTE)
  _zel_rc_include_args(inc ${ARG_INCLUDE_DIRS})
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND zel-rc ${inc} --depfile ${ARG_OUTPUT}.d --pack ${ARG_OUTPUT} ${rc_abs}
    DEPENDS zel-rc ${rc_abs}
    DEPFILE ${ARG_OUTPUT}.d
    COMMENT "Building resource pack ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${ARG_OUTPUT})
endfunction()

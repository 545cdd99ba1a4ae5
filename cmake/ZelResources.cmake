# Resource trees and resource packs built from folders, so that adding a file
# to a folder needs no list to be edited.
#
#   zel_compiled_resources(<out_var> NAME <name> DIR <dir> [PREFIX <path>])
#     Compiles every file under <dir> into C++ sources (returned in <out_var>)
#     for a library; each file's resource path is <path>/ followed by its path
#     relative to <dir> (no <path>: the relative path alone). Register it with
#     Q_INIT_RESOURCE(<name>) (name: letters, digits, '_').
#
#   zel_resource_pack(<name> DIR <dir>)
#     Builds the binary pack <name>.rcc with `rcc -binary` from every file
#     under <dir>, resource paths as above.
#
#   zel_copy_resource_packs(<target> <name>...)
#     Puts the packs next to the target's executable, kept up to date with them.
#     <pack>:<name> puts the pack <pack> there as <name>.rcc (a test pack in
#     place of the product's).

set(ZEL_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ZEL_PACKS_DIR ${CMAKE_BINARY_DIR}/packs)

# Writes a .qrc listing every file under dir; rewritten only when its content changes.
function(_zel_write_qrc qrc dir prefix out_files)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  list(SORT files)
  set(content "<RCC>\n  <qresource prefix=\"/\">\n")
  set(absolute)
  foreach(file ${files})
    string(APPEND content "    <file alias=\"${prefix}${file}\">${dir}/${file}</file>\n")
    list(APPEND absolute ${dir}/${file})
  endforeach()
  string(APPEND content "  </qresource>\n</RCC>\n")
  file(WRITE ${qrc}.new "${content}")
  configure_file(${qrc}.new ${qrc} COPYONLY)
  set(${out_files} ${absolute} PARENT_SCOPE)
endfunction()

function(zel_compiled_resources out_var)
  cmake_parse_arguments(ARG "" "NAME;DIR;PREFIX" "" ${ARGN})
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.qrc)
  set(prefix "")
  if(ARG_PREFIX)
    set(prefix "${ARG_PREFIX}/")
  endif()
  _zel_write_qrc(${qrc} ${ARG_DIR} "${prefix}" files)
  qt5_add_resources(sources ${qrc})
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

function(zel_resource_pack name)
  cmake_parse_arguments(ARG "" "DIR" "" ${ARGN})
  file(MAKE_DIRECTORY ${ZEL_PACKS_DIR})
  set(qrc ${ZEL_PACKS_DIR}/${name}.qrc)
  set(pack ${ZEL_PACKS_DIR}/${name}.rcc)
  _zel_write_qrc(${qrc} ${ARG_DIR} "" files)
  add_custom_command(
    OUTPUT ${pack}
    COMMAND ${CMAKE_COMMAND} -DRCC=$<TARGET_FILE:Qt5::rcc> -DQRC=${qrc} -DOUT=${pack} -P ${ZEL_CMAKE_DIR}/RunRcc.cmake
    DEPENDS ${qrc} ${files} ${ZEL_CMAKE_DIR}/RunRcc.cmake
    COMMENT "Building resource pack ${name}.rcc"
    VERBATIM)
  add_custom_target(zel_pack_${name} DEPENDS ${pack})
endfunction()

# Copies packs beside the target's executable: "pack" or "pack:name" (the
# pack saved as name.rcc). Targets sharing a folder share one copy, which must
# come from one pack.
function(zel_copy_resource_packs target)
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    set(dir ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  foreach(entry ${ARGN})
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 pack)
    list(GET parts -1 name)
    set(copy ${dir}/${name}.rcc)
    get_property(copier GLOBAL PROPERTY "zel_pack_copier:${copy}")
    if(copier)
      get_property(source GLOBAL PROPERTY "zel_pack_source:${copy}")
      if(NOT source STREQUAL pack)
        message(FATAL_ERROR "${copy} would be copied from both ${source} and ${pack}")
      endif()
    else()
      add_custom_command(
        OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZEL_PACKS_DIR}/${pack}.rcc ${copy}
        DEPENDS ${ZEL_PACKS_DIR}/${pack}.rcc zel_pack_${pack}
        VERBATIM)
      set(copier ${target}_copies_${name})
      add_custom_target(${copier} DEPENDS ${copy})
      set_property(GLOBAL PROPERTY "zel_pack_copier:${copy}" ${copier})
      set_property(GLOBAL PROPERTY "zel_pack_source:${copy}" ${pack})
    endif()
    add_dependencies(${target} ${copier})
  endforeach()
endfunction()

# quillet_add_literals(<target> [NAMESPACE <ns>] [COMPILER msvc|msvc2019|portable|gnu]
#                      [TABLE <name> [BASE <folder>]] [OPTIONS <quillet-cli options>...]
#                      FILES <file>...)
#
# For each file, a header made at build time by quillet-cli --embed, which declares the file's
# bytes so that every compiler takes them without a warning: shaders/blur.glsl with NAMESPACE
# text gives quillet/embedded/text/blur_glsl.h, declaring text::blur_glsl. The header is made
# again only when its file or the converter changes, and rewritten only when what it says
# changes, so that what includes it is rebuilt only then. The headers are under a folder of
# their own, quillet/embedded/, so that none can take the place of another header of the
# target. OPTIONS are added to --embed; COMPILER is quillet-cli's --target. With TABLE, one more
# header, <name>.h beside the others, lists the call's files by their path under BASE (the
# current source folder when not given), sorted, as <ns>::<name>: a quillet::embedded::Table,
# with find(path) and iteration over its files.
#
# Mistakes are named when the project is configured: a file that does not exist, a namespace or
# a file's name that is no C++ name, and two declarations of one name in a target.
#
# The converter must run on the build machine: the package's own quillet-cli when the package
# was built for this machine, otherwise (cross-compiling with the target's package) the one
# that the cache variable QUILLET_HOST_CLI names, found on the PATH when not set.
include_guard(GLOBAL)
cmake_minimum_required(VERSION 3.21)  # file(COPY_FILE ... ONLY_IF_DIFFERENT)

set(_quillet_write_header "${CMAKE_CURRENT_LIST_DIR}/QuilletWriteHeader.cmake")
set(_quillet_table_type "${CMAKE_CURRENT_LIST_DIR}/QuilletTable.h")

# The converter that runs here, at configure time as `cli` and in the build's commands as
# `command`, with what those commands depend on as `dependency`.
function(_quillet_converter cli command dependency)
  if(NOT QUILLET_HOST_CLI AND _QUILLET_BUILT_FOR_THIS_MACHINE)
    get_target_property(location Quillet::cli LOCATION)
    set(${cli} "${location}" PARENT_SCOPE)
    set(${command} "$<TARGET_FILE:Quillet::cli>" PARENT_SCOPE)
    set(${dependency} Quillet::cli PARENT_SCOPE)
    return()
  endif()
  find_program(QUILLET_HOST_CLI quillet-cli
    DOC "A quillet-cli that runs on the build machine, for quillet_add_literals")
  if(NOT QUILLET_HOST_CLI)
    message(FATAL_ERROR "quillet_add_literals: the Quillet package found is built for "
                        "${_QUILLET_BUILT_FOR}, whose quillet-cli does not run on this machine: "
                        "set QUILLET_HOST_CLI to a quillet-cli that does")
  endif()
  set(${cli} "${QUILLET_HOST_CLI}" PARENT_SCOPE)
  set(${command} "${QUILLET_HOST_CLI}" PARENT_SCOPE)
  set(${dependency} "${QUILLET_HOST_CLI}" PARENT_SCOPE)
endfunction()

# The C++ name of a file's declaration: its file name as MAKE_C_IDENTIFIER makes it.
function(_quillet_name_of path out)
  cmake_path(GET path FILENAME file_name)
  string(MAKE_C_IDENTIFIER "${file_name}" name)
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Stops the configure step when `name` cannot be declared in C++; quillet-cli is the judge.
function(_quillet_check_name cli call argument name)
  set(empty "${CMAKE_BINARY_DIR}/quillet_literals/empty")
  if(NOT EXISTS "${empty}")
    file(WRITE "${empty}" "")
  endif()
  execute_process(COMMAND "${cli}" "--declare=${name}" "${empty}"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE problem)
  if(status EQUAL 0)
    return()
  endif()
  string(REGEX REPLACE "\n.*" "" problem "${problem}")
  string(REGEX REPLACE "^quillet-cli: --declare: " "" problem "${problem}")
  message(FATAL_ERROR "${call}: ${argument}: ${problem}")
endfunction()

# Records `name`, declared in `target` by `file`, and stops the configure step when the target
# already declares it, or a namespace of that name, or it is the namespace of one.
function(_quillet_claim_name target call name file)
  get_property(names TARGET "${target}" PROPERTY _QUILLET_NAMES)
  get_property(files TARGET "${target}" PROPERTY _QUILLET_NAME_FILES)
  foreach(taken file_taken IN ZIP_LISTS names files)
    string(FIND "${taken}::" "${name}::" taken_inside)
    string(FIND "${name}::" "${taken}::" name_inside)
    if(taken_inside EQUAL 0 OR name_inside EQUAL 0)
      message(FATAL_ERROR "${call}: ${file} is declared as ${name}, but ${file_taken} of "
                          "${target} is already ${taken}: give one of them another NAMESPACE, "
                          "or another file name")
    endif()
  endforeach()
  set_property(TARGET "${target}" APPEND PROPERTY _QUILLET_NAMES "${name}")
  set_property(TARGET "${target}" APPEND PROPERTY _QUILLET_NAME_FILES "${file}")
endfunction()

# The C++ string literals of `paths`, one a line of `out`, as quillet-cli --embed writes them.
function(_quillet_path_literals cli paths out)
  set(list "${CMAKE_BINARY_DIR}/quillet_literals/paths")
  list(JOIN paths "\n" joined)
  file(WRITE "${list}" "${joined}\n")
  execute_process(COMMAND "${cli}" --embed "${list}"
    RESULT_VARIABLE status OUTPUT_VARIABLE literals ERROR_VARIABLE problem)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "quillet-cli could not write the table's paths:\n${problem}")
  endif()
  # Each path ends in the LF that closes its piece: "path\n"; the pieces are a line each (CR
  # LF, which CMake may have read as LF).
  string(REPLACE "\\n\"" "\"" literals "${literals}")
  string(REPLACE "\r" "" literals "${literals}")
  string(REPLACE "\n" ";" literals "${literals}")
  list(POP_BACK literals)  # the empty piece after the last line break
  set(${out} "${literals}" PARENT_SCOPE)
endfunction()

function(quillet_add_literals target)
  set(call "quillet_add_literals(${target} ...)")
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAMESPACE;COMPILER;TABLE;BASE" "OPTIONS;FILES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${call}: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET "${target}")
    message(FATAL_ERROR "${call}: ${target} is not a target")
  endif()
  if(NOT arg_FILES)
    message(FATAL_ERROR "${call}: FILES: no file given")
  endif()
  if(DEFINED arg_BASE AND NOT DEFINED arg_TABLE)
    message(FATAL_ERROR "${call}: BASE: only a TABLE has a base folder")
  endif()
  _quillet_converter(cli command cli_dependency)

  set(options --embed ${arg_OPTIONS})
  if(DEFINED arg_COMPILER)
    if(NOT arg_COMPILER MATCHES "^(msvc|msvc2019|portable|gnu)$")
      message(FATAL_ERROR "${call}: COMPILER: ${arg_COMPILER} is none of msvc, msvc2019, "
                          "portable and gnu")
    endif()
    list(APPEND options "--target=${arg_COMPILER}")
  endif()

  # a::b is the folder a/b and the names a::b::NAME.
  set(folder "quillet/embedded")
  set(scope "")
  if(DEFINED arg_NAMESPACE)
    string(REPLACE "::" ";" parts "${arg_NAMESPACE}")
    foreach(part IN LISTS parts)
      _quillet_check_name("${cli}" "${call}" "NAMESPACE ${arg_NAMESPACE}" "${part}")
    endforeach()
    string(REPLACE "::" "/" namespace_folder "${arg_NAMESPACE}")
    string(APPEND folder "/${namespace_folder}")
    set(scope "${arg_NAMESPACE}::")
  endif()
  set(root "${CMAKE_CURRENT_BINARY_DIR}/quillet_literals/${target}")
  # Made here: the build tools make only the folders of a command's outputs, and not all of
  # them do that.
  file(MAKE_DIRECTORY "${root}/${folder}")

  if(DEFINED arg_TABLE)
    _quillet_check_name("${cli}" "${call}" "TABLE" "${arg_TABLE}")
    _quillet_claim_name("${target}" "${call}" "${scope}${arg_TABLE}" "the table ${arg_TABLE}")
    set(base "${CMAKE_CURRENT_SOURCE_DIR}")
    if(DEFINED arg_BASE)
      cmake_path(ABSOLUTE_PATH arg_BASE BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
                 NORMALIZE OUTPUT_VARIABLE base)
    endif()
    set(table_paths "")
  endif()

  set(headers "")
  foreach(file IN LISTS arg_FILES)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
               OUTPUT_VARIABLE path)
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
      message(FATAL_ERROR "${call}: FILES: ${file} is no file (looked for ${path})")
    endif()
    _quillet_name_of("${path}" name)
    if(name MATCHES "^_*$")
      message(FATAL_ERROR "${call}: FILES: ${file} gives no usable C++ name (${name}): "
                          "rename the file")
    endif()
    _quillet_check_name("${cli}" "${call}" "FILES ${file}" "${name}")
    _quillet_claim_name("${target}" "${call}" "${scope}${name}" "${file}")
    if(DEFINED arg_TABLE)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${base}" OUTPUT_VARIABLE relative)
      if(relative MATCHES "^\\.\\./" OR relative STREQUAL "..")
        message(FATAL_ERROR "${call}: FILES: ${file} is not under the table's BASE ${base}")
      endif()
      list(APPEND table_paths "${relative}")
    endif()

    set(header "${root}/${folder}/${name}.h")
    set(stamp "${root}/${folder}/${name}.stamp")
    # The stamp is the command's output and the header a by-product, which the build tool
    # looks at again after the command: a header left as it was rebuilds nothing.
    add_custom_command(
      OUTPUT "${stamp}"
      BYPRODUCTS "${header}"
      COMMAND "${CMAKE_COMMAND}" "-DCLI=${command}" "-DINPUT=${path}" "-DHEADER=${header}"
              "-DNAME=${name}" "-DNAMESPACE=${arg_NAMESPACE}" "-DOPTIONS=${options}"
              "-DSTAMP=${stamp}" -P "${_quillet_write_header}"
      DEPENDS "${path}" ${cli_dependency} "${_quillet_write_header}"
      COMMENT "quillet-cli: ${file} as ${folder}/${name}.h"
      VERBATIM)
    list(APPEND headers "${header}" "${stamp}")
  endforeach()

  if(DEFINED arg_TABLE)
    _quillet_write_table("${cli}" "${root}" "${folder}" "${arg_NAMESPACE}" "${arg_TABLE}"
                         "${table_paths}")
    list(APPEND headers "${root}/${folder}/${arg_TABLE}.h")
  endif()
  target_sources("${target}" PRIVATE ${headers})
  target_include_directories("${target}" PRIVATE "${root}")
endfunction()

# The table's header, written at configure time (its paths are known then) and only when it
# changes: the files sorted by path, each with the text its own header declares.
function(_quillet_write_table cli root folder namespace table paths)
  file(COPY_FILE "${_quillet_table_type}" "${root}/quillet/embedded/Table.h" ONLY_IF_DIFFERENT)
  set(sorted_paths ${paths})
  list(SORT sorted_paths)
  set(sorted_names "")
  foreach(path IN LISTS sorted_paths)
    _quillet_name_of("${path}" name)
    list(APPEND sorted_names "${name}")
  endforeach()
  _quillet_path_literals("${cli}" "${sorted_paths}" literals)

  list(LENGTH sorted_names count)
  list(GET sorted_names 0 first)
  set(text "quillet::embedded::TextOf(${first})")
  set(code "// The table ${table}, listed by quillet_add_literals: do not edit.\n#pragma once\n\n")
  string(APPEND code "#include \"quillet/embedded/Table.h\"\n")
  foreach(name IN LISTS sorted_names)
    string(APPEND code "#include \"${folder}/${name}.h\"\n")
  endforeach()
  if(namespace)
    string(APPEND code "\nnamespace ${namespace} {\n")
  endif()
  string(APPEND code "\ninline constexpr quillet::embedded::Table<decltype(${text}), ${count}> "
                     "${table}{{\n")
  foreach(literal name IN ZIP_LISTS literals sorted_names)
    string(APPEND code "    {${literal}, quillet::embedded::TextOf(${name})},\n")
  endforeach()
  string(APPEND code "}};\n")
  if(namespace)
    string(APPEND code "\n}  // namespace ${namespace}\n")
  endif()
  set(header "${root}/${folder}/${table}.h")
  file(WRITE "${header}.new" "${code}")
  file(COPY_FILE "${header}.new" "${header}" ONLY_IF_DIFFERENT)
  file(REMOVE "${header}.new")
endfunction()

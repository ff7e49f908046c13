# quillet_add_literals(<target> [PRIVATE|PUBLIC|INTERFACE] [NAMESPACE <ns>]
#                      [COMPILER msvc|msvc2019|portable|gnu] [ALIGN <n>] [TABLE <name>]
#                      [BASE <folder>] [OPTIONS <quillet-cli options>...] [FILES <file>...]
#                      [DIRECTORY <folder> [PATTERNS <glob>...]])
#
# For each file, a header written whole at build time by quillet-cli --embed --header (the
# package writes no C++ of its own), which declares the file's bytes so that every compiler
# takes them without a warning: shaders/blur.glsl with NAMESPACE text gives
# quillet/embedded/text/blur_glsl.h, declaring text::blur_glsl. Without NAMESPACE the namespace
# is the target's name, and each target's declarations are in an inline namespace of
# its own, so that two targets linked together never read each other's bytes. A name is made
# from the file's path relative to the call's base. The header is made again only when its file
# or the converter changes, and rewritten only when what it says changes, so that what includes
# it is rebuilt only then; a file changed while it is converted is converted again, and the
# headers of files no call names any more are removed. The headers are under a folder of their
# own, quillet/embedded/, so that none can take the place of another header of the target, and
# the scope word says who finds them. OPTIONS are added to --embed; COMPILER is quillet-cli's
# --target and ALIGN its --align. With TABLE, one more header, <name>.h beside the others,
# written by quillet-cli --table, lists the call's files by their path, sorted, as
# <ns>::<name>: a quillet::embedded::Table, with find(path) and iteration over its files.
#
# Mistakes are named when the project is configured: a file that does not exist, a namespace or
# a file's name that is no C++ name, two declarations of one name in a target, a shared header
# that another target writes too; the names, the COMPILER, the OPTIONS and the files are judged
# by quillet-cli --check, in one run for the whole project, once every call is known.
#
# The converter must run on the build machine: the package's own quillet-cli when the package
# was built for this machine, or the one this build makes when Quillet is taken in by
# add_subdirectory, otherwise (cross-compiling) the one that the cache variable
# QUILLET_HOST_CLI names, found on the PATH when not set.
include_guard(GLOBAL)
cmake_minimum_required(VERSION 3.21)  # file(COPY_FILE ... ONLY_IF_DIFFERENT)

# The scripts and the table's type are found beside this file, by each function from wherever
# it is called (CMAKE_CURRENT_FUNCTION_LIST_DIR): a project that takes Quillet in by
# add_subdirectory calls them from its own folders.
include("${CMAKE_CURRENT_LIST_DIR}/QuilletJudge.cmake")

# The converter that runs here, at configure time as `cli` and in the build's commands as
# `command`, with what those commands depend on as `dependency`.
function(_quillet_converter cli command dependency)
  get_property(in_tree GLOBAL PROPERTY _QUILLET_IN_TREE)
  if(NOT QUILLET_HOST_CLI)
    if(in_tree AND NOT CMAKE_CROSSCOMPILING)
      # Made by this build, so it runs only once built: the build judges the conversions.
      set(${cli} "" PARENT_SCOPE)
      set(${command} "$<TARGET_FILE:quillet-cli>" PARENT_SCOPE)
      set(${dependency} quillet-cli PARENT_SCOPE)
      return()
    endif()
    if(NOT in_tree AND _QUILLET_BUILT_FOR_THIS_MACHINE)
      get_target_property(location Quillet::cli LOCATION)
      set(${cli} "${location}" PARENT_SCOPE)
      set(${command} "$<TARGET_FILE:Quillet::cli>" PARENT_SCOPE)
      set(${dependency} Quillet::cli PARENT_SCOPE)
      return()
    endif()
  endif()
  find_program(QUILLET_HOST_CLI quillet-cli
    DOC "A quillet-cli that runs on the build machine, for quillet_add_literals")
  if(NOT QUILLET_HOST_CLI)
    if(in_tree)
      string(CONCAT whose "this build makes quillet-cli for ${CMAKE_SYSTEM_NAME} "
                          "${CMAKE_SYSTEM_PROCESSOR}, which does not run on this machine")
    else()
      string(CONCAT whose "the Quillet package found is built for ${_QUILLET_BUILT_FOR}, whose "
                          "quillet-cli does not run on this machine")
    endif()
    message(FATAL_ERROR "quillet_add_literals: ${whose}: set QUILLET_HOST_CLI to a quillet-cli "
                        "that does")
  endif()
  set(${cli} "${QUILLET_HOST_CLI}" PARENT_SCOPE)
  set(${command} "${QUILLET_HOST_CLI}" PARENT_SCOPE)
  set(${dependency} "${QUILLET_HOST_CLI}" PARENT_SCOPE)
endfunction()

# The C++ name of a file's declaration, from its path relative to the call's base, kept apart
# as the paths are: ASCII letters and digits as they are, a character past ASCII as u and its
# code point (日本.txt gives u65E5_u672C_txt), a byte that is no UTF-8 as x and its value, and
# anything else (/, ., -, space) as _; no two underscores meet, and none begins or ends the
# name.
function(_quillet_name_of relative out)
  # Characters past ASCII spelled first, each between underscores; a path of ASCII alone, as
  # most are, takes no walk over its bytes.
  set(name "${relative}")
  if(NOT relative MATCHES "^[ -~]*$")
    _quillet_spelled_past_ascii("${relative}" name)
  endif()
  string(REGEX REPLACE "[^A-Za-z0-9]+" "_" name "${name}")
  string(REGEX REPLACE "^_|_$" "" name "${name}")
  # A name may not begin with a digit; _ and a digit is no reserved name inside a namespace.
  if(name MATCHES "^[0-9]")
    string(PREPEND name "_")
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# `text` with each character past ASCII as _u and its code point and _, and each byte that is
# no UTF-8 as _x and its value and _; ASCII as it is.
function(_quillet_spelled_past_ascii text out)
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" length)
  set(name "")
  set(index 0)
  while(index LESS length)
    string(SUBSTRING "${hex}" ${index} 2 pair)
    math(EXPR byte "0x${pair}")
    math(EXPR index "${index} + 2")
    if(byte LESS 128)
      string(ASCII ${byte} character)
      string(APPEND name "${character}")
      continue()
    endif()
    # A UTF-8 sequence: its lead byte says how many continuation bytes follow.
    set(count 0)
    if(byte GREATER_EQUAL 240 AND byte LESS 245)
      set(count 3)
      math(EXPR point "${byte} & 7")
    elseif(byte GREATER_EQUAL 224)
      set(count 2)
      math(EXPR point "${byte} & 15")
    elseif(byte GREATER_EQUAL 194)
      set(count 1)
      math(EXPR point "${byte} & 31")
    endif()
    set(next ${index})
    set(taken 0)
    while(taken LESS count AND next LESS length)
      string(SUBSTRING "${hex}" ${next} 2 pair)
      math(EXPR continuation "0x${pair}")
      if(continuation LESS 128 OR continuation GREATER_EQUAL 192)
        break()
      endif()
      math(EXPR point "(${point} << 6) | (${continuation} & 63)")
      math(EXPR next "${next} + 2")
      math(EXPR taken "${taken} + 1")
    endwhile()
    if(count GREATER 0 AND taken EQUAL count)
      math(EXPR spelled "${point}" OUTPUT_FORMAT HEXADECIMAL)
      string(SUBSTRING "${spelled}" 2 -1 spelled)
      string(TOUPPER "${spelled}" spelled)
      string(LENGTH "${spelled}" digits)
      if(digits LESS 4)
        math(EXPR missing "4 - ${digits}")
        string(REPEAT "0" ${missing} padding)
        string(PREPEND spelled "${padding}")
      endif()
      string(APPEND name "_u${spelled}_")
      set(index ${next})
    else()
      # The lead byte alone; what follows it is read again as it stands.
      math(EXPR at "${index} - 2")
      string(SUBSTRING "${hex}" ${at} 2 lead)
      string(TOUPPER "${lead}" lead)
      string(APPEND name "_x${lead}_")
    endif()
  endwhile()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# A command line for the converter to judge, with what to name when it refuses it ("the call:
# the argument"): every one of the configure step is judged at its end, in one run.
function(_quillet_judge_later what)
  list(JOIN ARGN "\t" line)
  set_property(GLOBAL APPEND PROPERTY _QUILLET_JUDGED_LINES "${line}")
  set_property(GLOBAL APPEND PROPERTY _QUILLET_JUDGED_WHAT "${what}")
  _quillet_finish_later()
endfunction()
# Stops the configure step when `name` cannot be declared in C++; quillet-cli is the judge.
function(_quillet_check_name call argument name)
  _quillet_judge_later("${call}: ${argument}" "--declare=${name}")
endfunction()

# The lines to judge, in a file for quillet-cli --check, with what each names in another.
# Without a converter that runs now (one this build makes), the build judges them before it
# makes any header.
function(_quillet_judge)
  set(judged "${CMAKE_BINARY_DIR}/quillet_literals/judged")
  get_property(lines GLOBAL PROPERTY _QUILLET_JUDGED_LINES)
  get_property(whats GLOBAL PROPERTY _QUILLET_JUDGED_WHAT)
  foreach(kind IN ITEMS lines whats)
    list(JOIN ${kind} "\n" joined)
    file(WRITE "${judged}-${kind}.new" "${joined}\n")
    file(COPY_FILE "${judged}-${kind}.new" "${judged}-${kind}.txt"
         ONLY_IF_DIFFERENT)
    file(REMOVE "${judged}-${kind}.new")
  endforeach()
  get_property(cli GLOBAL PROPERTY _QUILLET_CONFIGURE_CLI)
  if(cli)
    _quillet_judge_list("${cli}" "${judged}-lines.txt" "${judged}-whats.txt")
    return()
  endif()
  get_property(command GLOBAL PROPERTY _QUILLET_BUILD_CLI)
  get_property(dependency GLOBAL PROPERTY _QUILLET_BUILD_CLI_DEPENDENCY)
  add_custom_command(
    OUTPUT "${judged}.stamp"
    COMMAND "${CMAKE_COMMAND}" "-DCLI=${command}" "-DLIST=${judged}-lines.txt"
            "-DWHATS=${judged}-whats.txt" "-DSTAMP=${judged}.stamp"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QuilletJudge.cmake"
    DEPENDS "${judged}-lines.txt" "${judged}-whats.txt" ${dependency}
            "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QuilletJudge.cmake"
    COMMENT "quillet-cli: judging the conversions that quillet_add_literals asks for"
    VERBATIM)
  add_custom_target(quillet_literals_judged DEPENDS "${judged}.stamp")
  get_property(makers GLOBAL PROPERTY _QUILLET_MAKERS)
  foreach(maker IN LISTS makers)
    add_dependencies(${maker} quillet_literals_judged)
  endforeach()
endfunction()

# Records `name`, declared in `target` by `file`, and stops the configure step when the target
# already declares it, or a namespace of that name, or it is the namespace of one. Looked up
# by name, so that a call of many files takes time in proportion to them.
function(_quillet_claim_name target call name file)
  get_property(taken TARGET "${target}" PROPERTY "_QUILLET_NAME ${name}")
  if(NOT taken)
    get_property(taken TARGET "${target}" PROPERTY "_QUILLET_NAMESPACE ${name}")
  endif()
  set(prefix "")
  string(REPLACE "::" ";" parts "${name}")
  list(POP_BACK parts)
  foreach(part IN LISTS parts)
    string(APPEND prefix "${part}")
    if(NOT taken)
      get_property(taken TARGET "${target}" PROPERTY "_QUILLET_NAME ${prefix}")
    endif()
    set_property(TARGET "${target}" PROPERTY "_QUILLET_NAMESPACE ${prefix}" "${file};${name}")
    string(APPEND prefix "::")
  endforeach()
  if(taken)
    list(GET taken 0 file_taken)
    list(GET taken 1 name_taken)
    message(FATAL_ERROR "${call}: ${file} is declared as ${name}, but ${file_taken} of "
                        "${target} is already ${name_taken}: give one of them another "
                        "NAMESPACE, or another file name")
  endif()
  set_property(TARGET "${target}" PROPERTY "_QUILLET_NAME ${name}" "${file};${name}")
endfunction()

# `text` as a part of a C++ name that keeps apart what the text keeps apart: ASCII letters and
# digits as they are, every other byte as _ and its two hexadecimal digits, so that no two
# underscores meet.
function(_quillet_spelled text out)
  set(spelled "")
  string(LENGTH "${text}" length)
  if(length GREATER 0)
    math(EXPR last "${length} - 1")
    foreach(index RANGE ${last})
      string(SUBSTRING "${text}" ${index} 1 character)
      if(character MATCHES "^[A-Za-z0-9]$")
        string(APPEND spelled "${character}")
      else()
        string(HEX "${character}" hex)
        string(TOUPPER "${hex}" hex)
        string(APPEND spelled "_${hex}")
      endif()
    endforeach()
  endif()
  set(${out} "${spelled}" PARENT_SCOPE)
endfunction()

# Every header and stamp the calls of this configure step write, and the file that lists them
# for the next one: what an earlier step wrote and this one does not is removed, so that no
# header is left of a file no call names any more.
function(_quillet_remove_unwritten)
  set(list "${CMAKE_BINARY_DIR}/quillet_literals/written.txt")
  get_property(written GLOBAL PROPERTY _QUILLET_WRITTEN)
  if(EXISTS "${list}")
    # Read whole: file(STRINGS) would cut a line at a byte past ASCII.
    file(READ "${list}" before)
    string(REGEX REPLACE "\n$" "" before "${before}")
    string(REPLACE "\n" ";" before "${before}")
    set(unwritten "")
    foreach(file IN LISTS before)
      get_property(wrote GLOBAL PROPERTY "_QUILLET_WROTE ${file}")
      if(NOT wrote)
        list(APPEND unwritten "${file}")
      endif()
    endforeach()
    if(unwritten)
      file(REMOVE ${unwritten})
    endif()
  endif()
  list(JOIN written "\n" joined)
  file(WRITE "${list}" "${joined}\n")
endfunction()
function(_quillet_record_written)
  set_property(GLOBAL APPEND PROPERTY _QUILLET_WRITTEN ${ARGN})
  # Looked up by name, so that the removal takes time in proportion to the files.
  foreach(file IN LISTS ARGN)
    set_property(GLOBAL PROPERTY "_QUILLET_WROTE ${file}" TRUE)
  endforeach()
  _quillet_finish_later()
endfunction()

# What the configure step does once every call is known: the conversions judged, and what is
# written no more removed.
function(_quillet_finish)
  _quillet_judge()
  _quillet_remove_unwritten()
endfunction()
function(_quillet_finish_later)
  get_property(finishes GLOBAL PROPERTY _QUILLET_FINISHES)
  if(NOT finishes)
    set_property(GLOBAL PROPERTY _QUILLET_FINISHES TRUE)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _quillet_finish)
  endif()
endfunction()

# A header that a call shares (PUBLIC or INTERFACE) is found by that path by every target that
# links its target: no other target may write a header of that path, or code that includes it
# would take one target's for the other's. Stops the configure step naming both calls.
function(_quillet_claim_header call target relative shared)
  set(where "${call} in ${CMAKE_CURRENT_LIST_FILE}")
  get_property(owners GLOBAL PROPERTY "_QUILLET_HEADER ${relative}")
  foreach(owner IN LISTS owners)
    string(REPLACE "|" ";" owner "${owner}")
    list(GET owner 0 owner_target)
    list(GET owner 1 owner_shares)
    list(GET owner 2 owner_call)
    if(NOT owner_target STREQUAL target AND (shared OR owner_shares))
      message(FATAL_ERROR "${where} writes ${relative}, which ${owner_call} writes too, and "
                          "one of them shares it with what links its target: give one of them "
                          "another NAMESPACE")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY "_QUILLET_HEADER ${relative}" "${target}|${shared}|${where}")
endfunction()

# Stops the configure step when `path`, given as `file`, is no file; whether it can be read is
# judged by the converter, which opens it.
function(_quillet_check_file call file path)
  if(IS_DIRECTORY "${path}")
    message(FATAL_ERROR "${call}: FILES: ${file} is a folder, not a file (${path})")
  elseif(NOT EXISTS "${path}")
    message(FATAL_ERROR "${call}: FILES: ${file} is no file (looked for ${path})")
  endif()
endfunction()

function(quillet_add_literals target)
  set(call "quillet_add_literals(${target} ...)")
  if(NOT TARGET "${target}")
    message(FATAL_ERROR "${call}: ${target} is not a target")
  endif()
  # The scope word, right after the target: who finds the headers.
  get_target_property(type "${target}" TYPE)
  set(scope PRIVATE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  set(first 1)
  if(ARGC GREATER 1 AND ARGV1 MATCHES "^(PRIVATE|PUBLIC|INTERFACE)$")
    set(scope "${ARGV1}")
    set(first 2)
    if(type STREQUAL "INTERFACE_LIBRARY" AND NOT scope STREQUAL "INTERFACE")
      message(FATAL_ERROR "${call}: ${scope}: ${target} is an INTERFACE library, whose "
                          "headers can only be INTERFACE")
    endif()
  endif()
  cmake_parse_arguments(PARSE_ARGV ${first} arg "" "NAMESPACE;COMPILER;TABLE;BASE;DIRECTORY;ALIGN"
                        "OPTIONS;FILES;PATTERNS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${call}: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_FILES AND NOT DEFINED arg_DIRECTORY)
    message(FATAL_ERROR "${call}: FILES: no file given, and no DIRECTORY")
  endif()
  if(DEFINED arg_PATTERNS AND NOT DEFINED arg_DIRECTORY)
    message(FATAL_ERROR "${call}: PATTERNS: only a DIRECTORY has patterns")
  endif()
  if(DEFINED arg_BASE)
    cmake_path(ABSOLUTE_PATH arg_BASE BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
               OUTPUT_VARIABLE base)
  endif()

  # The call's files, each with the path its name and its table entry are made from: relative
  # to BASE; without it, to the DIRECTORY for its files, and for FILES to the current source
  # folder with a TABLE, to the file's own folder (its name alone) without one.
  set(paths "")
  set(relatives "")
  set(shown "")
  foreach(file IN LISTS arg_FILES)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
               OUTPUT_VARIABLE path)
    # A file made by the build (the OUTPUT of a custom command) is made before its header.
    get_source_file_property(generated "${path}" GENERATED)
    if(NOT generated)
      _quillet_check_file("${call}" "${file}" "${path}")
    endif()
    if(DEFINED arg_BASE)
      set(from "${base}")
    elseif(DEFINED arg_TABLE)
      set(from "${CMAKE_CURRENT_SOURCE_DIR}")
    else()
      cmake_path(GET path PARENT_PATH from)
    endif()
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${from}" OUTPUT_VARIABLE relative)
    if(relative MATCHES "^\\.\\./" OR relative STREQUAL "..")
      message(FATAL_ERROR "${call}: FILES: ${file} is not under the BASE ${from}")
    endif()
    list(APPEND paths "${path}")
    list(APPEND relatives "${relative}")
    list(APPEND shown "${file}")
  endforeach()
  if(DEFINED arg_DIRECTORY)
    cmake_path(ABSOLUTE_PATH arg_DIRECTORY BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
               NORMALIZE OUTPUT_VARIABLE directory)
    string(REGEX REPLACE "/$" "" directory "${directory}")
    if(NOT IS_DIRECTORY "${directory}")
      message(FATAL_ERROR "${call}: DIRECTORY: ${arg_DIRECTORY} is no folder (looked for "
                          "${directory})")
    endif()
    set(patterns ${arg_PATTERNS})
    if(NOT patterns)
      set(patterns "*")
    endif()
    list(TRANSFORM patterns PREPEND "${directory}/")
    # Looked for again by every build, which configures again when a file comes or goes.
    file(GLOB_RECURSE found CONFIGURE_DEPENDS LIST_DIRECTORIES false ${patterns})
    list(SORT found)
    if(NOT found)
      message(FATAL_ERROR "${call}: DIRECTORY: no file of ${arg_DIRECTORY} matches "
                          "${arg_PATTERNS}")
    endif()
    set(from "${directory}")
    if(DEFINED arg_BASE)
      set(from "${base}")
    endif()
    foreach(path IN LISTS found)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${from}" OUTPUT_VARIABLE relative)
      if(relative MATCHES "^\\.\\./" OR relative STREQUAL "..")
        message(FATAL_ERROR "${call}: DIRECTORY: ${arg_DIRECTORY} is not under the BASE ${from}")
      endif()
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
                 OUTPUT_VARIABLE file)
      list(APPEND paths "${path}")
      list(APPEND relatives "${relative}")
      list(APPEND shown "${file}")
    endforeach()
  endif()
  _quillet_converter(cli command cli_dependency)

  set(options --embed ${arg_OPTIONS})
  if(DEFINED arg_ALIGN)
    list(APPEND options "--align=${arg_ALIGN}")
  endif()
  # The converter, which knows the compilers, judges COMPILER on a line of its own, so that a
  # name it does not take is said of COMPILER; given last, it wins over a --target of OPTIONS.
  set(judged ${options})
  if(DEFINED arg_COMPILER)
    _quillet_judge_later("${call}: COMPILER" "--target=${arg_COMPILER}")
    list(APPEND options "--target=${arg_COMPILER}")
  endif()

  # Without NAMESPACE, the target's name, so that targets that embed files of one name (a
  # library's config.json and its program's) declare different names in different folders.
  if(DEFINED arg_NAMESPACE)
    set(namespace "${arg_NAMESPACE}")
    set(argument "NAMESPACE ${arg_NAMESPACE}")
  else()
    string(MAKE_C_IDENTIFIER "${target}" namespace)
    set(argument "the target's name as its NAMESPACE")
  endif()
  # a::b is the folder a/b and the names a::b::NAME.
  string(REPLACE "::" ";" parts "${namespace}")
  foreach(part IN LISTS parts)
    _quillet_check_name("${call}" "${argument}" "${part}")
  endforeach()
  string(REPLACE "::" "/" namespace_folder "${namespace}")
  set(folder "quillet/embedded/${namespace_folder}")
  set(scope_name "${namespace}::")
  # The target's own inline namespace, from its project's name and its own.
  get_target_property(target_folder "${target}" SOURCE_DIR)
  get_directory_property(project DIRECTORY "${target_folder}" DEFINITION PROJECT_NAME)
  _quillet_spelled("${project}" project_spelled)
  _quillet_spelled("${target}" target_spelled)
  set(own "quillet_p${project_spelled}_t${target_spelled}")

  # A folder for each scope, so that what links the target finds only the headers shared.
  string(TOLOWER "${scope}" scope_folder)
  set(root "${CMAKE_CURRENT_BINARY_DIR}/quillet_literals/${target}/${scope_folder}")
  # Made here: the build tools make only the folders of a command's outputs, and not all of
  # them do that.
  file(MAKE_DIRECTORY "${root}/${folder}")
  set(shared FALSE)
  if(NOT scope STREQUAL "PRIVATE")
    set(shared TRUE)
  endif()

  if(DEFINED arg_TABLE)
    _quillet_check_name("${call}" "TABLE" "${arg_TABLE}")
    _quillet_claim_name("${target}" "${call}" "${scope_name}${arg_TABLE}" "the table ${arg_TABLE}")
    _quillet_claim_header("${call}" "${target}" "${folder}/${arg_TABLE}.h" ${shared})
    set(table_paths "")
    set(table_names "")
  endif()

  set(stamps "")
  set(written "")
  foreach(path relative file IN ZIP_LISTS paths relatives shown)
    _quillet_name_of("${relative}" name)
    if(name STREQUAL "")
      message(FATAL_ERROR "${call}: ${file} gives no usable C++ name: rename the file")
    endif()
    # The converter judges the name, and opens the file unless the build makes it.
    get_source_file_property(generated "${path}" GENERATED)
    if(generated)
      _quillet_check_name("${call}" "${file}" "${name}")
    else()
      _quillet_judge_later("${call}: ${file}" "--declare=${name}" "${path}")
    endif()
    _quillet_claim_name("${target}" "${call}" "${scope_name}${name}" "${file}")
    _quillet_claim_header("${call}" "${target}" "${folder}/${name}.h" ${shared})
    if(DEFINED arg_TABLE)
      list(APPEND table_paths "${relative}")
      list(APPEND table_names "${name}")
    endif()

    set(header "${root}/${folder}/${name}.h")
    set(stamp "${root}/${folder}/${name}.stamp")
    # The stamp is the command's output and the header a by-product, which the build tool
    # looks at again after the command: a header left as it was rebuilds nothing.
    add_custom_command(
      OUTPUT "${stamp}"
      BYPRODUCTS "${header}"
      COMMAND "${CMAKE_COMMAND}" "-DCLI=${command}" "-DINPUT=${path}" "-DHEADER=${header}"
              "-DNAME=${name}" "-DNAMESPACE=${namespace}" "-DOWN=${own}" "-DOPTIONS=${options}"
              "-DSTAMP=${stamp}" -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QuilletWriteHeader.cmake"
      DEPENDS "${path}" ${cli_dependency} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QuilletWriteHeader.cmake"
              "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QuilletStep.cmake"
      COMMENT "quillet-cli: ${file} as ${folder}/${name}.h"
      VERBATIM)
    list(APPEND stamps "${stamp}")
    list(APPEND written "${header}" "${stamp}")
  endforeach()

  # As the build runs the converter for each file, but on no file.
  _quillet_judge_later("${call}: OPTIONS" ${judged} "--declare=${name}" --header
                       "--namespace=${namespace}" "--inline-namespace=${own}")
  set_property(GLOBAL PROPERTY _QUILLET_CONFIGURE_CLI "${cli}")
  set_property(GLOBAL PROPERTY _QUILLET_BUILD_CLI "${command}")
  set_property(GLOBAL PROPERTY _QUILLET_BUILD_CLI_DEPENDENCY "${cli_dependency}")

  if(DEFINED arg_TABLE)
    # The table's files, sorted by path, each with its name (a tab comes before any character
    # of a path), for the build step that writes the table; rewritten only when they change.
    set(entries "")
    foreach(path name IN ZIP_LISTS table_paths table_names)
      list(APPEND entries "${path}\t${name}")
    endforeach()
    list(SORT entries)
    list(JOIN entries "\n" joined)
    set(list "${root}/${folder}/${arg_TABLE}.files")
    file(WRITE "${list}.new" "${joined}\n")
    file(COPY_FILE "${list}.new" "${list}" ONLY_IF_DIFFERENT)
    file(REMOVE "${list}.new")
    file(COPY_FILE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QuilletTable.h" "${root}/quillet/embedded/Table.h" ONLY_IF_DIFFERENT)
    set(header "${root}/${folder}/${arg_TABLE}.h")
    set(stamp "${root}/${folder}/${arg_TABLE}.table-stamp")
    add_custom_command(
      OUTPUT "${stamp}"
      BYPRODUCTS "${header}"
      COMMAND "${CMAKE_COMMAND}" "-DCLI=${command}" "-DLIST=${list}" "-DHEADER=${header}"
              "-DNAMESPACE=${namespace}" "-DOWN=${own}"
              "-DTABLE=${arg_TABLE}" "-DSTAMP=${stamp}" -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QuilletWriteTable.cmake"
      DEPENDS "${list}" ${cli_dependency} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QuilletWriteTable.cmake"
              "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/QuilletStep.cmake"
      COMMENT "quillet-cli: the table ${arg_TABLE} as ${folder}/${arg_TABLE}.h"
      VERBATIM)
    list(APPEND stamps "${stamp}")
    list(APPEND written "${header}" "${stamp}" "${list}" "${root}/quillet/embedded/Table.h")
  endif()
  _quillet_record_written(${written})
  # The headers are made by a target of the call's own, in the call's folder, on which the
  # target depends: so a call in a subfolder serves a target made elsewhere, and an INTERFACE
  # library hands the headers on to what links it.
  get_property(count GLOBAL PROPERTY _QUILLET_CALLS)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(GLOBAL PROPERTY _QUILLET_CALLS ${count})
  set(maker "quillet_literals_${count}_${target_spelled}")
  add_custom_target(${maker} DEPENDS ${stamps})
  set_property(GLOBAL APPEND PROPERTY _QUILLET_MAKERS ${maker})
  add_dependencies("${target}" ${maker})
  target_include_directories("${target}" ${scope} "$<BUILD_INTERFACE:${root}>")
  # The standard the declarations need is the converter's to say, when it judges the OPTIONS.
  # When this build makes the converter, none can be asked before the build: the target gets
  # C++17, which the headers' inline variables need, and C++20 for a u8 prefix, whose char8_t
  # only C++20 has; the converter's table says the same of every prefix.
  _quillet_needs_standard("${target}" ${scope})
  if(NOT cli)
    set(prefix "")
    list(FIND arg_OPTIONS "--prefix" prefix_at)
    list(LENGTH arg_OPTIONS options_count)
    math(EXPR prefix_at "${prefix_at} + 1")
    if(prefix_at GREATER 0 AND prefix_at LESS options_count)
      list(GET arg_OPTIONS ${prefix_at} prefix)
    endif()
    if("--prefix=u8" IN_LIST arg_OPTIONS OR prefix STREQUAL "u8")
      target_compile_features("${target}" ${scope} cxx_std_20)
    else()
      target_compile_features("${target}" ${scope} cxx_std_17)
    endif()
  endif()
endfunction()

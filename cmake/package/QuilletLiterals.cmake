# quillet_add_literals(<target> [NAMESPACE <ns>] [COMPILER msvc|msvc2019|portable|gnu]
#                      [OPTIONS <quillet-cli options>...] FILES <file>...)
#
# For each file, a header in the build folder, included by its own name, declares the file's
# text: shaders/blur.glsl gives blur_glsl.h, declaring <ns>::blur_glsl. The header is made at
# build time by quillet-cli, again only when its file or the converter changes, and rewritten
# only when what it says changes, so that what includes it is rebuilt only then. The folder of
# the headers is added to the target's include path. COMPILER is the compiler the headers must
# compile on (quillet-cli --target): a text too long for one literal there is declared as an
# array, with a warning.
#
# When cross-compiling, the converter must run on the build machine: QUILLET_HOST_CLI names it
# (found on the PATH when not set), never the target's own quillet-cli.
include_guard(GLOBAL)
cmake_minimum_required(VERSION 3.21)  # file(COPY_FILE ... ONLY_IF_DIFFERENT)

set(_quillet_write_header "${CMAKE_CURRENT_LIST_DIR}/QuilletWriteHeader.cmake")

function(quillet_add_literals target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAMESPACE;COMPILER" "OPTIONS;FILES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quillet_add_literals: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_FILES)
    message(FATAL_ERROR "quillet_add_literals: no FILES given for ${target}")
  endif()
  if(NOT TARGET "${target}")
    message(FATAL_ERROR "quillet_add_literals: ${target} is not a target")
  endif()
  if(CMAKE_CROSSCOMPILING)
    find_program(QUILLET_HOST_CLI quillet-cli
      DOC "A quillet-cli that runs on the build machine, for quillet_add_literals")
    if(NOT QUILLET_HOST_CLI)
      message(FATAL_ERROR "quillet_add_literals: cross-compiling needs a quillet-cli that runs "
                          "on this machine: set QUILLET_HOST_CLI to one")
    endif()
    set(cli "${QUILLET_HOST_CLI}")
    set(cli_dependency "${QUILLET_HOST_CLI}")
  else()
    set(cli "$<TARGET_FILE:Quillet::cli>")
    set(cli_dependency Quillet::cli)
  endif()
  set(options ${arg_OPTIONS})
  if(DEFINED arg_COMPILER)
    if(NOT arg_COMPILER MATCHES "^(msvc|msvc2019|portable|gnu)$")
      message(FATAL_ERROR "quillet_add_literals: COMPILER ${arg_COMPILER} is none of msvc, "
                          "msvc2019, portable and gnu")
    endif()
    list(PREPEND options "--target=${arg_COMPILER}")
  endif()

  set(folder "${CMAKE_CURRENT_BINARY_DIR}/quillet_literals/${target}")
  set(headers "")
  set(names "")
  foreach(file IN LISTS arg_FILES)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    cmake_path(GET file FILENAME file_name)
    string(MAKE_C_IDENTIFIER "${file_name}" name)
    if(name IN_LIST names)
      message(FATAL_ERROR "quillet_add_literals: two files of ${target} give the name ${name}")
    endif()
    list(APPEND names "${name}")
    set(header "${folder}/${name}.h")
    set(stamp "${folder}/${name}.stamp")
    # The stamp is the command's output and the header a by-product, which the build tool
    # looks at again after the command: a header left as it was rebuilds nothing.
    add_custom_command(
      OUTPUT "${stamp}"
      BYPRODUCTS "${header}"
      COMMAND "${CMAKE_COMMAND}" "-DCLI=${cli}" "-DINPUT=${file}" "-DHEADER=${header}"
              "-DNAME=${name}" "-DNAMESPACE=${arg_NAMESPACE}" "-DOPTIONS=${options}"
              "-DSTAMP=${stamp}" -P "${_quillet_write_header}"
      DEPENDS "${file}" ${cli_dependency} "${_quillet_write_header}"
      COMMENT "quillet-cli: ${file_name} as ${name}.h"
      VERBATIM)
    list(APPEND headers "${header}" "${stamp}")
  endforeach()
  target_sources("${target}" PRIVATE ${headers})
  target_include_directories("${target}" PRIVATE "${folder}")
endfunction()

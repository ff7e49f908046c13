# The conversions of every quillet_add_literals call judged by quillet-cli --check in one run:
# at the end of the configure step when the converter runs then, or by the build, before any
# header, when the build makes the converter (Quillet taken in by add_subdirectory).
#   cmake -DCLI= -DLIST= -DWHATS= -DSTAMP= -P QuilletJudge.cmake
# LIST holds a command line a line, its arguments between tabs; WHATS, on the same line, what
# to name when the converter refuses it ("the call: the argument").

# Stops with a line for each command line refused, in the converter's words. Otherwise each
# target that asked with _quillet_needs_standard is given the C++ standard that the converter
# says its line's declaration needs ("LIST:LINE: C++20" on standard output).
function(_quillet_judge_list cli list whats_file)
  execute_process(COMMAND "${cli}" "--check=${list}"
    RESULT_VARIABLE status OUTPUT_VARIABLE standards ERROR_VARIABLE said)
  if(status EQUAL 0)
    string(LENGTH "${list}:" length)
    string(REPLACE "\n" ";" standards "${standards}")
    foreach(answer IN LISTS standards)
      string(FIND "${answer}" "${list}:" at)
      if(NOT at EQUAL 0)
        continue()
      endif()
      string(SUBSTRING "${answer}" ${length} -1 answer)
      if(NOT answer MATCHES "^([0-9]+): C\\+\\+([0-9]+)$")
        continue()
      endif()
      get_property(asker GLOBAL PROPERTY "_QUILLET_STANDARD_ASKER ${CMAKE_MATCH_1}")
      if(asker)
        list(GET asker 0 target)
        list(GET asker 1 scope)
        target_compile_features("${target}" ${scope} cxx_std_${CMAKE_MATCH_2})
      endif()
    endforeach()
    return()
  endif()
  # Read whole: file(STRINGS) would cut a line at a byte past ASCII.
  file(READ "${whats_file}" whats)
  string(REGEX REPLACE "\n$" "" whats "${whats}")
  string(REPLACE "\n" ";" whats "${whats}")
  # "LIST:LINE: what is wrong" for each line refused.
  string(LENGTH "${list}:" length)
  string(REPLACE "\n" ";" said "${said}")
  set(problems "")
  foreach(saying IN LISTS said)
    string(SUBSTRING "${saying}" 0 ${length} start)
    if(NOT start STREQUAL "${list}:")
      continue()
    endif()
    string(SUBSTRING "${saying}" ${length} -1 saying)
    string(REGEX MATCH "^[0-9]+" number "${saying}")
    string(REGEX REPLACE "^[0-9]+: (--declare: )?" "" problem "${saying}")
    math(EXPR index "${number} - 1")
    list(GET whats ${index} what)
    string(APPEND problems "${what}: ${problem}\n")
  endforeach()
  if(NOT problems)
    string(REPLACE ";" "\n" said "${said}")
    set(problems "quillet-cli could not judge the conversions:\n${said}")
  endif()
  message(FATAL_ERROR "${problems}")
endfunction()

# Asks that `target` be compiled, for `scope`, in the standard that the declaration of the line
# last given to judge needs, once the converter has judged it.
function(_quillet_needs_standard target scope)
  get_property(lines GLOBAL PROPERTY _QUILLET_JUDGED_LINES)
  list(LENGTH lines line)
  set_property(GLOBAL PROPERTY "_QUILLET_STANDARD_ASKER ${line}" "${target};${scope}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.21)
  _quillet_judge_list("${CLI}" "${LIST}" "${WHATS}")
  file(TOUCH "${STAMP}")
endif()

# The conversions of every quillet_add_literals call judged by quillet-cli --check in one run:
# at the end of the configure step when the converter runs then, or by the build, before any
# header, when the build makes the converter (Quillet taken in by add_subdirectory).
#   cmake -DCLI= -DLIST= -DWHATS= -DSTAMP= -P QuilletJudge.cmake
# LIST holds a command line a line, its arguments between tabs; WHATS, on the same line, what
# to name when the converter refuses it ("the call: the argument").

# Stops with a line for each command line refused, in the converter's words.
function(_quillet_judge_list cli list whats_file)
  execute_process(COMMAND "${cli}" "--check=${list}"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
  if(status EQUAL 0)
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

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.21)
  _quillet_judge_list("${CLI}" "${LIST}" "${WHATS}")
  file(TOUCH "${STAMP}")
endif()

# One header of quillet_add_literals, written whole by quillet-cli: the declaration of the file
# in the namespace asked for and the target's own inline namespace, written over the header
# only when it differs.
#   cmake -DCLI= -DINPUT= -DHEADER= -DNAME= -DNAMESPACE= -DOWN= -DOPTIONS= -DSTAMP=
#         -P QuilletWriteHeader.cmake
cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/QuilletStep.cmake")
_quillet_begin_step("${HEADER}" "${STAMP}")
# The file as it stands: its time of change, to the microsecond, and its size.
function(_quillet_state out)
  file(TIMESTAMP "${INPUT}" changed "%s%f" UTC)
  file(SIZE "${INPUT}" size)
  set(${out} "${changed} ${size}" PARENT_SCOPE)
endfunction()
# A file changed while it is converted is converted again, so that the header never holds
# bytes that the file did not hold from start to end; a file that keeps changing stops the
# build, which the next build takes up again.
foreach(attempt RANGE 1 3)
  _quillet_state(before)
  execute_process(COMMAND "${CLI}" ${OPTIONS} "--declare=${NAME}" --header
                          "--namespace=${NAMESPACE}" "--inline-namespace=${OWN}"
                          -o "${HEADER}.new" "${INPUT}"
    RESULT_VARIABLE status ERROR_VARIABLE problem)
  if(NOT status EQUAL 0)
    _quillet_fail_step("${HEADER}" "${STAMP}" "quillet-cli could not convert ${INPUT}:\n${problem}")
  endif()
  _quillet_state(after)
  if(after STREQUAL before)
    break()
  endif()
endforeach()
if(NOT after STREQUAL before)
  _quillet_fail_step("${HEADER}" "${STAMP}"
                     "${INPUT} changed each time it was converted: build again once it is written")
endif()
# A text too long for COMPILER's literals is declared as an array, as the call asked by naming
# that compiler: the converter's notice of it is no news to the build.
string(REGEX REPLACE "quillet-cli: warning: [^\n]* is written as an array[^\n]*\n?" "" problem
       "${problem}")
if(problem)
  message(WARNING "${problem}")
endif()
_quillet_end_step("${HEADER}" "${STAMP}")

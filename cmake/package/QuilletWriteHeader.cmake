# One header of quillet_add_literals: quillet-cli's declaration of the file, in the namespace
# asked for and the target's own inline namespace, written over the header only when it
# differs.
#   cmake -DCLI= -DINPUT= -DHEADER= -DNAME= -DNAMESPACE= -DOWN= -DOPTIONS= -DSTAMP=
#         -P QuilletWriteHeader.cmake
cmake_minimum_required(VERSION 3.21)
set(new "${HEADER}.new")
# What a build that was killed left: this step's own files and the converter's temporary ones.
file(GLOB leftovers "${new}*" "${STAMP}.next")
if(leftovers)
  file(REMOVE ${leftovers})
endif()
# The stamp takes the time at which the file is first read, not the time at which its header
# is done: a file changed later is then newer than the stamp. It is put in place (its time
# kept) only once the header is.
file(TOUCH "${STAMP}.next")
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
  execute_process(COMMAND "${CLI}" ${OPTIONS} "--declare=${NAME}" -o "${new}.body" "${INPUT}"
    RESULT_VARIABLE status ERROR_VARIABLE problem)
  if(NOT status EQUAL 0)
    file(REMOVE "${new}.body" "${STAMP}.next")
    message(FATAL_ERROR "quillet-cli could not convert ${INPUT}:\n${problem}")
  endif()
  _quillet_state(after)
  if(after STREQUAL before)
    break()
  endif()
endforeach()
if(NOT after STREQUAL before)
  file(REMOVE "${new}.body" "${STAMP}.next")
  message(FATAL_ERROR "${INPUT} changed each time it was converted: build again once it is "
                      "written")
endif()
# A text too long for COMPILER's literals is declared as an array, as the call asked by naming
# that compiler: the converter's notice of it is no news to the build.
string(REGEX REPLACE "quillet-cli: warning: [^\n]* is written as an array[^\n]*\n?" "" problem
       "${problem}")
if(problem)
  message(WARNING "${problem}")
endif()
# The converter ends its lines with CR LF; the lines around its declaration do too.
get_filename_component(file_name "${INPUT}" NAME)
set(opening "// ${file_name}, declared by quillet-cli at build time: do not edit.\r\n#pragma once\r\n")
# A view's declaration begins with the #include it needs, which must come outside the namespace;
# there, the one inside finds the header already included.
if("--view" IN_LIST OPTIONS)
  string(APPEND opening "#include <string_view>\r\n")
endif()
# The target's inline namespace gives each target's declarations a link name of their own, so
# that two targets linked together, each with a file declared under one name, each keep their
# own bytes; code names them without it.
string(APPEND opening "\r\nnamespace ${NAMESPACE} {\r\ninline namespace ${OWN} {\r\n\r\n")
set(closing "\r\n}  // namespace ${OWN}\r\n}  // namespace ${NAMESPACE}\r\n")
file(WRITE "${new}.opening" "${opening}")
file(WRITE "${new}.closing" "${closing}")
# The declaration is copied as bytes: it may hold any byte the file does.
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${new}.opening" "${new}.body" "${new}.closing"
  OUTPUT_FILE "${new}" RESULT_VARIABLE status)
file(REMOVE "${new}.opening" "${new}.body" "${new}.closing")
if(NOT status EQUAL 0)
  file(REMOVE "${new}" "${STAMP}.next")
  message(FATAL_ERROR "could not write ${new}")
endif()
file(COPY_FILE "${new}" "${HEADER}" ONLY_IF_DIFFERENT)
file(REMOVE "${new}")
file(RENAME "${STAMP}.next" "${STAMP}")

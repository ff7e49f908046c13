# One header of quillet_add_literals: quillet-cli's declaration of the file, in the namespace
# asked for, written over the header only when it differs.
#   cmake -DCLI= -DINPUT= -DHEADER= -DNAME= -DNAMESPACE= -DOPTIONS= -DSTAMP= -P QuilletWriteHeader.cmake
cmake_minimum_required(VERSION 3.21)
set(new "${HEADER}.new")
execute_process(COMMAND "${CLI}" ${OPTIONS} "--declare=${NAME}" -o "${new}.body" "${INPUT}"
  RESULT_VARIABLE status ERROR_VARIABLE problem)
if(NOT status EQUAL 0)
  file(REMOVE "${new}.body")
  message(FATAL_ERROR "quillet-cli could not convert ${INPUT}:\n${problem}")
endif()
if(problem)
  message(WARNING "${problem}")
endif()
get_filename_component(file_name "${INPUT}" NAME)
set(opening "// ${file_name}, declared by quillet-cli at build time: do not edit.\n#pragma once\n")
set(closing "")
# A view's declaration begins with the #include it needs, which must come outside the namespace;
# there, the one inside finds the header already included.
if("--view" IN_LIST OPTIONS)
  string(APPEND opening "#include <string_view>\n")
endif()
if(NAMESPACE)
  string(APPEND opening "\nnamespace ${NAMESPACE} {\n\n")
  set(closing "\n}  // namespace ${NAMESPACE}\n")
endif()
file(WRITE "${new}.opening" "${opening}")
file(WRITE "${new}.closing" "${closing}")
# The declaration is copied as bytes: it may hold any byte the file does.
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${new}.opening" "${new}.body" "${new}.closing"
  OUTPUT_FILE "${new}" RESULT_VARIABLE status)
file(REMOVE "${new}.opening" "${new}.body" "${new}.closing")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not write ${new}")
endif()
file(COPY_FILE "${new}" "${HEADER}" ONLY_IF_DIFFERENT)
file(REMOVE "${new}")
file(TOUCH "${STAMP}")

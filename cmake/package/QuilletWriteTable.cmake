# The table header of a quillet_add_literals call with TABLE, written whole by quillet-cli from
# the call's list of files, in the namespace asked for and the target's own inline namespace;
# written over the header only when it differs.
#   cmake -DCLI= -DLIST= -DHEADER= -DNAMESPACE= -DOWN= -DTABLE= -DSTAMP=
#         -P QuilletWriteTable.cmake
# LIST holds a line for each file: its path, a tab, its C++ name.
cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/QuilletStep.cmake")
_quillet_begin_step("${HEADER}" "${STAMP}")
# The paths are written as --embed writes a file, so that every compiler takes them.
execute_process(COMMAND "${CLI}" --embed "--table=${TABLE}" "--namespace=${NAMESPACE}"
                        "--inline-namespace=${OWN}" -o "${HEADER}.new" "${LIST}"
  RESULT_VARIABLE status ERROR_VARIABLE problem)
if(NOT status EQUAL 0)
  _quillet_fail_step("${HEADER}" "${STAMP}"
                     "quillet-cli could not write the table ${TABLE}:\n${problem}")
endif()
_quillet_end_step("${HEADER}" "${STAMP}")

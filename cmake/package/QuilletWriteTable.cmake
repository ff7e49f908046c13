# The table header of a quillet_add_literals call with TABLE: its files sorted by path, each
# path as quillet-cli writes it as a literal, each with the text its own header declares;
# written over the header only when it differs.
#   cmake -DCLI= -DLIST= -DHEADER= -DFOLDER= -DNAMESPACE= -DOWN= -DTABLE= -DSTAMP=
#         -P QuilletWriteTable.cmake
# LIST holds a line for each file, sorted: its path, a tab, its C++ name.
cmake_minimum_required(VERSION 3.21)
set(new "${HEADER}.new")
file(GLOB leftovers "${new}*" "${STAMP}.next")
if(leftovers)
  file(REMOVE ${leftovers})
endif()
file(TOUCH "${STAMP}.next")

file(READ "${LIST}" entries)
string(REGEX REPLACE "\n$" "" entries "${entries}")
string(REPLACE "\n" ";" entries "${entries}")
set(paths "")
set(names "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "\t[^\t]*$" "" path "${entry}")
  string(REGEX REPLACE "^.*\t" "" name "${entry}")
  list(APPEND paths "${path}")
  list(APPEND names "${name}")
endforeach()

# The paths as literals, one a line, as quillet-cli --embed writes them: each ends in the LF
# that closes its piece, "path\n", and the pieces are a line each (CR LF).
list(JOIN paths "\n" joined)
file(WRITE "${new}.paths" "${joined}\n")
execute_process(COMMAND "${CLI}" --embed "${new}.paths"
  RESULT_VARIABLE status OUTPUT_VARIABLE literals ERROR_VARIABLE problem)
file(REMOVE "${new}.paths")
if(NOT status EQUAL 0)
  file(REMOVE "${STAMP}.next")
  message(FATAL_ERROR "quillet-cli could not write the paths of the table ${TABLE}:\n${problem}")
endif()
string(REPLACE "\\n\"" "\"" literals "${literals}")
string(REPLACE "\r" "" literals "${literals}")
string(REPLACE "\n" ";" literals "${literals}")
list(POP_BACK literals)  # the empty piece after the last line break

# The lines end with CR LF, as the converter's in the other headers.
list(LENGTH names count)
list(GET names 0 first)
set(text "quillet::embedded::TextOf(${first})")
set(code "// The table ${TABLE}, listed by quillet_add_literals: do not edit.\r\n#pragma once\r\n\r\n")
string(APPEND code "#include \"quillet/embedded/Table.h\"\r\n")
foreach(name IN LISTS names)
  string(APPEND code "#include \"${FOLDER}/${name}.h\"\r\n")
endforeach()
string(APPEND code "\r\nnamespace ${NAMESPACE} {\r\ninline namespace ${OWN} {\r\n\r\n")
string(APPEND code "inline constexpr quillet::embedded::Table<decltype(${text}), ${count}> "
                   "${TABLE}{{\r\n")
foreach(literal name IN ZIP_LISTS literals names)
  string(APPEND code "    {${literal}, quillet::embedded::TextOf(${name})},\r\n")
endforeach()
string(APPEND code "}};\r\n\r\n}  // namespace ${OWN}\r\n}  // namespace ${NAMESPACE}\r\n")
file(WRITE "${new}" "${code}")
file(COPY_FILE "${new}" "${HEADER}" ONLY_IF_DIFFERENT)
file(REMOVE "${new}")
file(RENAME "${STAMP}.next" "${STAMP}")

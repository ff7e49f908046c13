# cmake -DDOCUMENTS=... -DTEMPLATE=... -DOUTPUT=... -DPROJECT_VERSION=... -P WindowsReadme.cmake:
# writes the Windows read-me from its template, its list of options made by the native build's
# quillet-cli-documents from the options' description. The file is replaced only when its text
# changes, so the package is remade only then.
if(NOT EXISTS "${DOCUMENTS}")
  message(FATAL_ERROR "${DOCUMENTS} is missing: the native build makes it "
                      "(cmake --preset native && cmake --build --preset native), and "
                      "QUILLET_NATIVE_BUILD_DIR names that build's folder")
endif()
set(list_file "${OUTPUT}.options")
execute_process(COMMAND "${DOCUMENTS}" --readme-list "${list_file}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${DOCUMENTS} could not write the read-me's list of options")
endif()
file(READ "${list_file}" QUILLET_CLI_OPTIONS)
file(READ "${TEMPLATE}" template)
string(CONFIGURE "${template}" readme @ONLY)
# Notepad of older Windows shows a file with bare LF line ends as one long line.
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE "${OUTPUT}.new" "${readme}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new" "${list_file}")

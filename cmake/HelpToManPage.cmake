# Writes quillet-cli's manual page from its --help: the synopsis and the whole help text as the
# program prints it, so that the page says exactly what the program does.
#   cmake -DCLI=quillet-cli -DOUTPUT=quillet-cli.1 -DVERSION=1.0 -P HelpToManPage.cmake
execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CLI} --help failed: ${status}")
endif()
# roff takes a backslash as an escape of its own, and a line that starts with a dot or an
# apostrophe as a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(FIND "${help}" "\nWrites " description_start)
string(SUBSTRING "${help}" 0 ${description_start} synopsis)
math(EXPR description_start "${description_start} + 1")
string(SUBSTRING "${help}" ${description_start} -1 description)
string(REPLACE "Usage: " "" synopsis "${synopsis}")
string(REGEX REPLACE "\n +" "\n    " synopsis "${synopsis}")
file(WRITE "${OUTPUT}" ".TH QUILLET-CLI 1 \"\" \"quillet-cli ${VERSION}\" \"User Commands\"
.SH NAME
quillet-cli \\- text as C++ string literals, and back
.SH SYNOPSIS
.nf
${synopsis}
.fi
.SH DESCRIPTION
.nf
${description}.fi
")

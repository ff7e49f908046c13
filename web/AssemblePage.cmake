# Makes the one-file page: TEMPLATE with STYLE, SCRIPT and MODULE (the compiled core) put in
# place of its @QUILLET_STYLE@, @QUILLET_SCRIPT@ and @QUILLET_MODULE@, and VERSION for
# @QUILLET_VERSION@, written to OUTPUT. A script that holds "</script" would end its element
# early, so it stops the build.
file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
file(READ "${MODULE}" module)
foreach(inlined IN ITEMS script module)
  string(FIND "${${inlined}}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The ${inlined} holds </script, which would end its element in the page")
  endif()
endforeach()
string(REPLACE "@QUILLET_STYLE@" "${style}" page "${page}")
string(REPLACE "@QUILLET_MODULE@" "${module}" page "${page}")
string(REPLACE "@QUILLET_SCRIPT@" "${script}" page "${page}")
string(REPLACE "@QUILLET_VERSION@" "${VERSION}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")

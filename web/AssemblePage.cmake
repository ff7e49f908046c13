# Makes the one-file page: TEMPLATE with STYLE, SCRIPT, MODULE (the compiled core), WORKER (what
# runs it), EDITOR (the bundled boxes) and PANEL (the options' controls) put in place of its
# @QUILLET_STYLE@, @QUILLET_SCRIPT@, @QUILLET_MODULE@, @QUILLET_WORKER@, @QUILLET_EDITOR@ and
# @QUILLET_PANEL@, and VERSION for
# @QUILLET_VERSION@, written to OUTPUT. A script that holds "</script" would end its element
# early, so it stops the build.
file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
file(READ "${MODULE}" module)
file(READ "${WORKER}" worker)
file(READ "${EDITOR}" editor)
file(READ "${PANEL}" panel)
foreach(inlined IN ITEMS script module worker editor)
  string(FIND "${${inlined}}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The ${inlined} holds </script, which would end its element in the page")
  endif()
endforeach()
string(REPLACE "@QUILLET_STYLE@" "${style}" page "${page}")
string(REPLACE "@QUILLET_PANEL@" "${panel}" page "${page}")
string(REPLACE "@QUILLET_MODULE@" "${module}" page "${page}")
string(REPLACE "@QUILLET_WORKER@" "${worker}" page "${page}")
string(REPLACE "@QUILLET_EDITOR@" "${editor}" page "${page}")
string(REPLACE "@QUILLET_SCRIPT@" "${script}" page "${page}")
string(REPLACE "@QUILLET_VERSION@" "${VERSION}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")

# Takes the files out of the package as a user does: cmake -DARCHIVE=zip -DDESTINATION=dir -P this.
# A fresh folder each time, so no file of an older package can stand in for a missing one.
if(NOT EXISTS "${ARCHIVE}")
  message(FATAL_ERROR "${ARCHIVE} is missing: make the package first (cpack --preset win32)")
endif()
file(REMOVE_RECURSE "${DESTINATION}")
file(ARCHIVE_EXTRACT INPUT "${ARCHIVE}" DESTINATION "${DESTINATION}")

# What the build steps of quillet_add_literals share: each writes its header as HEADER.new and
# puts it in place only when it differs, and puts its stamp in place once the header is.
# Included by QuilletWriteHeader.cmake and QuilletWriteTable.cmake.

# Starts the step: what a build that was killed left (this step's own files and the
# converter's temporary ones) is removed, and the stamp takes the time at which the input is
# first read, not the time at which its header is done, so that an input changed later is
# newer than the stamp.
function(_quillet_begin_step header stamp)
  file(GLOB leftovers "${header}.new*" "${stamp}.next")
  if(leftovers)
    file(REMOVE ${leftovers})
  endif()
  file(TOUCH "${stamp}.next")
endfunction()

# Stops the step, leaving none of its files, with `message`.
function(_quillet_fail_step header stamp message)
  file(REMOVE "${header}.new" "${stamp}.next")
  message(FATAL_ERROR "${message}")
endfunction()

# Ends the step: the header written over only when it differs, so that what includes it is
# not built again for nothing, and the stamp put in place with the time it took at the start.
function(_quillet_end_step header stamp)
  file(COPY_FILE "${header}.new" "${header}" ONLY_IF_DIFFERENT)
  file(REMOVE "${header}.new")
  file(RENAME "${stamp}.next" "${stamp}")
endfunction()

# cmake -DPROGRAM=... -P RequireProgram.cmake: fails, saying where the program comes from, when
# the host program that runs the Windows CLI's tests has not been built.
if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "${PROGRAM} is missing: the native build makes it "
                      "(cmake --preset native && cmake --build --preset native), and "
                      "QUILLET_NATIVE_BUILD_DIR names that build's folder")
endif()

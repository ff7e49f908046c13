# What a Windows user downloads: a ZIP made by CPack (`cpack --preset win32`) holding Quillet.exe,
# quillet-cli.exe and a read-me. The programs are stripped on their way into the package; the build
# folder keeps them whole, with their symbols, for the developers.
include_guard(GLOBAL)

# The user unpacks one folder and finds the programs at its top, beside the read-me.
set(CMAKE_INSTALL_BINDIR . CACHE PATH "Folder of the programs in the package")

# The read-me's list of options is made from the options' description at every build, by the
# native build's quillet-cli-documents, which writes the manual page too (a Windows build makes
# no such tool).
set(QUILLET_NATIVE_BUILD_DIR "" CACHE PATH "The native build, whose programs the Windows build runs")
add_custom_target(quillet_readme ALL
  COMMAND "${CMAKE_COMMAND}" "-DDOCUMENTS=${QUILLET_NATIVE_BUILD_DIR}/options/quillet-cli-documents"
          "-DTEMPLATE=${PROJECT_SOURCE_DIR}/docs/windows-readme.txt.in"
          "-DOUTPUT=${PROJECT_BINARY_DIR}/README.txt" "-DPROJECT_VERSION=${PROJECT_VERSION}"
          -P "${PROJECT_SOURCE_DIR}/cmake/WindowsReadme.cmake"
  BYPRODUCTS "${PROJECT_BINARY_DIR}/README.txt"
  COMMENT "The Windows read-me, its options from their description"
  VERBATIM)
install(FILES "${PROJECT_BINARY_DIR}/README.txt" DESTINATION .)

set(CPACK_GENERATOR ZIP)
# The whole version, as the program's version resource gives it; the name says the build
# (Quillet-1.0.0.1-win32.zip), and the end-to-end tests find the package by it.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# (CPack leaves its own variable naming the source package.)
math(EXPR quillet_package_bits "${CMAKE_SIZEOF_VOID_P} * 8")
set(QUILLET_PACKAGE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-win${quillet_package_bits}")
set(CPACK_PACKAGE_FILE_NAME "${QUILLET_PACKAGE_NAME}")
set(CPACK_STRIP_FILES ON)
# The programs and the read-me; the library and CMake package for developers stay out.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Quillet;Unspecified;/")
include(CPack)

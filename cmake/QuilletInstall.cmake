# What `cmake --install` puts under the prefix for C++ programs that use Quillet: the conversion
# library with its public headers, and a CMake package (find_package(Quillet CONFIG)) that
# exports Quillet::conversion and Quillet::cli and gives quillet_add_literals(); the native
# build adds the CLI's manual page and its shell completions. In a Windows build the CLI is also what its ZIP holds;
# the rest is the Development component, which the ZIP leaves out.
include_guard(GLOBAL)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QUILLET_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Quillet")

set_target_properties(quillet_conversion PROPERTIES EXPORT_NAME conversion)
set_target_properties(quillet-cli PROPERTIES EXPORT_NAME cli)
file(GLOB quillet_public_headers "${PROJECT_SOURCE_DIR}/conversion/include/quillet/*.h")
install(TARGETS quillet_conversion EXPORT QuilletTargets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Development)
install(FILES ${quillet_public_headers}
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/quillet" COMPONENT Development)
install(TARGETS quillet-cli EXPORT QuilletTargets RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(NOT WIN32)
  # The manual page and the completions of bash, zsh and fish are written from the options'
  # description, so that none can drift from what the program takes.
  set(quillet_documents "${PROJECT_BINARY_DIR}/documents")
  set(quillet_man_page "${quillet_documents}/quillet-cli.1")
  set(quillet_completions "${quillet_documents}/quillet-cli.bash" "${quillet_documents}/_quillet-cli"
                          "${quillet_documents}/quillet-cli.fish")
  add_custom_command(OUTPUT "${quillet_man_page}" ${quillet_completions}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${quillet_documents}"
    COMMAND quillet-cli-documents "${quillet_documents}" "${PROJECT_VERSION}"
    DEPENDS quillet-cli-documents
    COMMENT "quillet-cli's manual page and shell completions, from its options")
  add_custom_target(quillet_documents ALL DEPENDS "${quillet_man_page}" ${quillet_completions})
  install(FILES "${quillet_man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
    COMPONENT ManPage)
  install(FILES "${quillet_documents}/quillet-cli.bash"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions" RENAME quillet-cli)
  install(FILES "${quillet_documents}/_quillet-cli"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/zsh/vendor-completions")
  install(FILES "${quillet_documents}/quillet-cli.fish"
    DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/fish/vendor_completions.d")
  include(QuilletDebian)
endif()

install(EXPORT QuilletTargets NAMESPACE Quillet:: DESTINATION "${QUILLET_PACKAGE_DIR}"
  COMPONENT Development)
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/package/QuilletConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/QuilletConfig.cmake" INSTALL_DESTINATION "${QUILLET_PACKAGE_DIR}")
# Found whatever the bitness of the project: a package built for another machine still serves
# quillet_add_literals, and its config refuses its library with a message of its own.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/QuilletConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES "${PROJECT_BINARY_DIR}/QuilletConfig.cmake"
  "${PROJECT_BINARY_DIR}/QuilletConfigVersion.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/package/QuilletLiterals.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/package/QuilletWriteHeader.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/package/QuilletWriteTable.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/package/QuilletStep.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/package/QuilletJudge.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/package/QuilletTable.h"
  DESTINATION "${QUILLET_PACKAGE_DIR}" COMPONENT Development)

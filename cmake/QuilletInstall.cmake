# What `cmake --install` puts under the prefix for C++ programs that use Quillet: the conversion
# library with its public headers, and a CMake package (find_package(Quillet CONFIG)) that
# exports Quillet::conversion and Quillet::cli and gives quillet_add_literals(); the native
# build adds the CLI's manual page. In a Windows build the CLI is also what its ZIP holds;
# the rest is the Development component, which the ZIP leaves out.
include_guard(GLOBAL)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QUILLET_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Quillet")

set_target_properties(quillet_conversion PROPERTIES EXPORT_NAME conversion)
set_target_properties(quillet-cli PROPERTIES EXPORT_NAME cli)
file(GLOB quillet_public_headers "${PROJECT_SOURCE_DIR}/conversion/*.h")
install(TARGETS quillet_conversion EXPORT QuilletTargets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT Development)
install(FILES ${quillet_public_headers}
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/quillet" COMPONENT Development)
install(TARGETS quillet-cli EXPORT QuilletTargets RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(NOT WIN32)
  # The manual page is made from the CLI's own --help, so that the two cannot drift.
  set(quillet_man_page "${PROJECT_BINARY_DIR}/quillet-cli.1")
  add_custom_command(OUTPUT "${quillet_man_page}"
    COMMAND "${CMAKE_COMMAND}" "-DCLI=$<TARGET_FILE:quillet-cli>" "-DOUTPUT=${quillet_man_page}"
            "-DVERSION=${PROJECT_VERSION}" -P "${PROJECT_SOURCE_DIR}/cmake/HelpToManPage.cmake"
    DEPENDS quillet-cli "${PROJECT_SOURCE_DIR}/cmake/HelpToManPage.cmake"
    COMMENT "The manual page of quillet-cli, from its help")
  add_custom_target(quillet_man_page ALL DEPENDS "${quillet_man_page}")
  install(FILES "${quillet_man_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
    COMPONENT ManPage)
  include(QuilletDebian)
endif()

install(EXPORT QuilletTargets NAMESPACE Quillet:: DESTINATION "${QUILLET_PACKAGE_DIR}"
  COMPONENT Development)
configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/package/QuilletConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/QuilletConfig.cmake" INSTALL_DESTINATION "${QUILLET_PACKAGE_DIR}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/QuilletConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/QuilletConfig.cmake"
  "${PROJECT_BINARY_DIR}/QuilletConfigVersion.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/package/QuilletLiterals.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/package/QuilletWriteHeader.cmake"
  "${PROJECT_SOURCE_DIR}/cmake/package/QuilletTable.h"
  DESTINATION "${QUILLET_PACKAGE_DIR}" COMPONENT Development)

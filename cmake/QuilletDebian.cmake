# The native build's DEB package (`cpack --config build/native/CPackConfig.cmake`): what
# `cmake --install` puts under /usr, with the copyright and change log Debian asks of every
# package, its manual page compressed as Debian keeps them.
include_guard(GLOBAL)

set(quillet_doc "${CMAKE_INSTALL_DATAROOTDIR}/doc/quillet")
install(FILES "${PROJECT_SOURCE_DIR}/docs/debian/copyright" DESTINATION "${quillet_doc}"
  COMPONENT Debian EXCLUDE_FROM_ALL)
# A version with no Debian revision makes a native package, whose change log is changelog.gz.
set(quillet_changelog "${PROJECT_BINARY_DIR}/changelog.gz")
set(quillet_man_page_gz "${PROJECT_BINARY_DIR}/quillet-cli.1.gz")
add_custom_command(OUTPUT "${quillet_changelog}" "${quillet_man_page_gz}"
  COMMAND gzip -9n -c "${PROJECT_SOURCE_DIR}/docs/debian/changelog" > "${quillet_changelog}"
  COMMAND gzip -9n -c "${quillet_man_page}" > "${quillet_man_page_gz}"
  DEPENDS "${PROJECT_SOURCE_DIR}/docs/debian/changelog" "${quillet_man_page}"
  COMMENT "The DEB package's compressed change log and manual page")
add_custom_target(quillet_debian_files ALL
  DEPENDS "${quillet_changelog}" "${quillet_man_page_gz}")
install(FILES "${quillet_changelog}" DESTINATION "${quillet_doc}" COMPONENT Debian EXCLUDE_FROM_ALL)
install(FILES "${quillet_man_page_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
  COMPONENT Debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "quillet_${PROJECT_VERSION}_amd64")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The uncompressed manual page (ManPage) is for `cmake --install`; the package takes the
# compressed one.
set(CPACK_INSTALL_CMAKE_PROJECTS "")
foreach(component Unspecified Development Debian)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};Quillet;${component};/")
endforeach()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text as C++ string literals, and back")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "quillet-cli writes any text or file as a C++ string literal
that compiles to exactly its bytes, streamed and fast, and reads literals back.
The package also holds quillet-lsp, a language server that gives editors the
same conversions as code actions, the conversion library with its headers and a
CMake package whose quillet_add_literals() embeds files in a build.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quillet developers <developers@quillet.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

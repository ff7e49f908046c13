# Test set-up shared by every preset: GoogleTest from Debian (host) or built from Debian's
# source package (mingw), and quillet_add_gtest() to register one test program; the page's
# build (emscripten) only turns testing on.
include_guard(GLOBAL)

option(QUILLET_TESTS "Build and register the test programs" ON)
if(NOT QUILLET_TESTS)
  return()
endif()

enable_testing()
# The page's tests drive a browser from Python, with no test program of their own.
if(EMSCRIPTEN)
  return()
endif()
include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

# Host tests are listed one by one; a Windows test program runs as one test, since every
# start of a Wine process costs a third of a second.
function(quillet_add_gtest target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target} --gtest_color=no)
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# An end-to-end test: the programs started or read as a user gets them. Such tests carry the label
# e2e, so that the test command reports them apart from the in-process ones; where the programs
# come from the package (QUILLET_E2E_FROM_PACKAGE), they wait for it to be taken out first.
function(quillet_add_e2e_test name)
  add_test(NAME ${name} ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS e2e)
  if(QUILLET_E2E_FROM_PACKAGE)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED unpacked_package)
  endif()
endfunction()

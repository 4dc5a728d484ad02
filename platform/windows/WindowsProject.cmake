# Runs at the end of project() in a MinGW cross build (the toolchain files point
# CMAKE_PROJECT_INCLUDE here). It builds the static libraries for this arch that Debian does
# not ship for MinGW and the patched JUCE copy, and points find_package(JUCE) and
# find_package(GTest) at them.

# Not for CMake's compiler checks, nor for the libraries built below, which are themselves
# configured with the same toolchain file.
if(PROJECT_NAME STREQUAL "CMAKE_TRY_COMPILE" OR PMA_WINDOWS_DEPS_BUILD)
    return()
endif()
include_guard(GLOBAL)

include("${CMAKE_CURRENT_LIST_DIR}/Dependencies.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/JuceCopy.cmake")

# The tests' option is not declared yet; a -D on the command line is already in the cache.
if(NOT DEFINED KOLBRIN_BUILD_TESTS OR KOLBRIN_BUILD_TESTS)
    set(withTests TRUE)
else()
    set(withTests FALSE)
endif()
pmaBuildWindowsDependencies("${PMA_WINDOWS_DEPS_PREFIX}" ${withTests})
pmaPrepareJuceCopy("${CMAKE_BINARY_DIR}/juce-windows")

# Debian's JUCE config refuses 32-bit builds and loads the unpatched modules; ours loads
# the copy with the same JUCE CMake functions.
set(JUCE_DIR "${CMAKE_CURRENT_LIST_DIR}/juce" CACHE PATH "JUCE config for the MinGW builds" FORCE)
if(withTests)
    set(GTest_DIR "${PMA_WINDOWS_DEPS_PREFIX}/lib/cmake/GTest" CACHE PATH "GoogleTest built for this arch" FORCE)
endif()

# GoogleTest lists a test program's tests when ctest runs, under Wine, not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# The plug-in must not need any DLL beside it: take static archives, never import libraries.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
set(ZLIB_USE_STATIC_LIBS ON)

# Runs at the end of project() in a MinGW cross build (the toolchain files point
# CMAKE_PROJECT_INCLUDE here). It builds the static image libraries for this arch and the
# patched JUCE copy, and points find_package(JUCE) at a config that loads that copy.

# Not for CMake's compiler checks, nor for libpng and libjpeg, which are themselves
# configured with the same toolchain file.
if(PROJECT_NAME STREQUAL "CMAKE_TRY_COMPILE" OR PMA_WINDOWS_DEPS_BUILD)
    return()
endif()
include_guard(GLOBAL)

include("${CMAKE_CURRENT_LIST_DIR}/ImageLibraries.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/JuceCopy.cmake")

pmaBuildImageLibraries("${PMA_WINDOWS_DEPS_PREFIX}")
pmaPrepareJuceCopy("${CMAKE_BINARY_DIR}/juce-windows")

# Debian's JUCE config refuses 32-bit builds and loads the unpatched modules; ours loads
# the copy with the same JUCE CMake functions.
set(JUCE_DIR "${CMAKE_CURRENT_LIST_DIR}/juce" CACHE PATH "JUCE config for the MinGW builds" FORCE)

# The plug-in must not need any DLL beside it: take static archives, never import libraries.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
set(ZLIB_USE_STATIC_LIBS ON)

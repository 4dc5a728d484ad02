# Common part of the MinGW-w64 cross toolchains. The per-arch files set PMA_MINGW_TRIPLE
# and PMA_MINGW_PROCESSOR and then include this one.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${PMA_MINGW_PROCESSOR})

# The posix-thread variants: JUCE and the standard library need std::thread and friends.
set(CMAKE_C_COMPILER ${PMA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PMA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PMA_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot and from the static image libraries
# built for this arch; programs (juceaide, python) run on the build machine. Package
# configs may come from the build machine too, which is what Eigen's header-only one needs.
set(PMA_WINDOWS_DEPS_PREFIX "${CMAKE_BINARY_DIR}/windows-deps" CACHE PATH
    "Prefix of the static libpng and libjpeg built for this arch")
set(CMAKE_FIND_ROOT_PATH /usr/${PMA_MINGW_TRIPLE} ${PMA_WINDOWS_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# A DLL that a host on any Windows machine can load on its own: the GCC runtime, the C++
# library and winpthread go inside it, and it carries no symbols.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static -s")
endforeach()

set(CMAKE_C_FLAGS_INIT "${PMA_MINGW_ARCH_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${PMA_MINGW_ARCH_FLAGS}")

# ctest in a Windows build folder runs the test programs under Wine, in a prefix of its own
# unless WINEPREFIX names one.
string(REGEX REPLACE "-.*" "" PMA_WINDOWS_ARCH "${PMA_MINGW_TRIPLE}")
get_filename_component(pmaRepository "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${pmaRepository}/tests/windows/wine-run.sh;${PMA_WINDOWS_ARCH};${CMAKE_BINARY_DIR}/wine-prefix")

# After project(): the JUCE copy for this target and the image libraries.
set(CMAKE_PROJECT_INCLUDE "${CMAKE_CURRENT_LIST_DIR}/WindowsProject.cmake")

# Cross build for 64-bit Windows:
#   cmake -B build/windows-x86_64 --toolchain platform/windows/toolchain-x86_64-w64-mingw32.cmake
set(PMA_MINGW_TRIPLE x86_64-w64-mingw32)
set(PMA_MINGW_PROCESSOR AMD64)
set(PMA_MINGW_ARCH_FLAGS "")
include("${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake")

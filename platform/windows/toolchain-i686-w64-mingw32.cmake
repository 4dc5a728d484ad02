# Cross build for 32-bit Windows:
#   cmake -B build/windows-i686 --toolchain platform/windows/toolchain-i686-w64-mingw32.cmake
set(PMA_MINGW_TRIPLE i686-w64-mingw32)
set(PMA_MINGW_PROCESSOR x86)
# SSE2 arithmetic instead of x87 (JUCE's SIMD paths also need __SSE2__). 32-bit hosts built
# with other compilers keep the stack only 4-byte aligned, so every function that needs more
# realigns it itself: MinGW's default for i686, spelled out so that it stays.
set(PMA_MINGW_ARCH_FLAGS "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
include("${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake")

# JUCE's own UUIDGetter fallback for 32-bit MinGW does not compile with this GCC (its
# specialisations come after the first use of __uuidof). MinGW-w64 has a working __uuidof
# on both arches, fed by the __CRT_UUID_DECL lines JUCE already has, so use it on i686 too.
include("${CMAKE_CURRENT_LIST_DIR}/../../juce-patches/PatchHelpers.cmake")

pmaPatchJuce(mingw32-uuidof juce_core/native/juce_win32_ComSmartPtr.h
    [==[#if (JUCE_MINGW && JUCE_32BIT) || (! defined (_MSC_VER) && ! defined (__uuidof))]==]
    [==[#if ! defined (_MSC_VER) && ! defined (__uuidof)]==])

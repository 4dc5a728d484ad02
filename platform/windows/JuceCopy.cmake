# The build-time JUCE copy for the MinGW builds: Debian's module sources, copied into the
# build folder and patched by the scripts in platform/juce-patches/ (every build) and
# juce-patches/ (these builds). Nothing of JUCE is committed.

set(PMA_JUCE_MODULES_SOURCE "/usr/share/juce/modules" CACHE PATH "JUCE module sources to copy and patch")

include("${CMAKE_CURRENT_LIST_DIR}/../juce-patches/PatchHelpers.cmake")

function(pmaFindDebianJuce)
    file(GLOB utils "/usr/lib/*/cmake/JUCE-7.0.5/JUCEUtils.cmake" "/usr/lib/cmake/JUCE-7.0.5/JUCEUtils.cmake")
    file(GLOB aide "/usr/lib/*/juce/juceaide" "/usr/lib/juce/juceaide")
    if(NOT utils OR NOT aide OR NOT EXISTS "${PMA_JUCE_MODULES_SOURCE}/juce_core/juce_core.h")
        message(FATAL_ERROR "Debian's JUCE 7.0.5 (juce-modules-source) is not installed")
    endif()
    list(GET utils 0 utilsFile)
    get_filename_component(cmakeDir "${utilsFile}" DIRECTORY)
    list(GET aide 0 aideFile)
    set(PMA_DEBIAN_JUCE_CMAKE_DIR "${cmakeDir}" CACHE INTERNAL "Debian's JUCE CMake functions")
    set(PMA_JUCEAIDE "${aideFile}" CACHE INTERNAL "juceaide of the build machine")
endfunction()

function(pmaPrepareJuceCopy destination)
    pmaFindDebianJuce()

    # Redo the copy when a patch script or the installed JUCE changed; otherwise keep the
    # files untouched so that nothing of JUCE recompiles. The patches that every build takes
    # come first, then those of the Windows builds.
    pmaJucePatchScripts(patches "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../juce-patches"
                                "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/juce-patches")
    pmaJucePatchFingerprint(fingerprint "${PMA_JUCE_MODULES_SOURCE}"
                            "${PMA_JUCE_MODULES_SOURCE}/juce_core/juce_core.h" ${patches})

    set(stamp "${destination}/.prepared")
    set(modules "${destination}/modules")
    if(EXISTS "${stamp}")
        file(READ "${stamp}" previous)
        if(previous STREQUAL fingerprint)
            set(PMA_JUCE_COPY_MODULES "${modules}" CACHE INTERNAL "Patched JUCE modules")
            return()
        endif()
    endif()

    message(STATUS "Preparing the patched JUCE copy in ${destination}")
    file(REMOVE_RECURSE "${destination}")
    file(MAKE_DIRECTORY "${destination}")
    file(COPY "${PMA_JUCE_MODULES_SOURCE}/" DESTINATION "${modules}")

    set(PMA_JUCE_MODULES "${modules}")
    foreach(file IN LISTS patches)
        include("${file}")
    endforeach()

    file(WRITE "${stamp}" "${fingerprint}")
    set(PMA_JUCE_COPY_MODULES "${modules}" CACHE INTERNAL "Patched JUCE modules")
endfunction()

# The JUCE patches in platform/juce-patches/ are taken by every build. The Windows builds apply them to
# their whole patched JUCE copy (platform/windows/JuceCopy.cmake). A build on Debian's JUCE as
# installed (the Linux build) compiles only JUCE's plug-in client from a patched copy of its
# module in the build folder, so these patches may touch that module alone: a patch for
# another module fails loudly here. Nothing of JUCE is committed.
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/../platform/juce-patches/PatchHelpers.cmake")

function(pmaUsePatchedPluginClient)
    set(module juce_audio_plugin_client)
    set(wrapperTarget juce_audio_plugin_client_VST)
    if(NOT TARGET ${wrapperTarget})
        message(FATAL_ERROR "JUCE's VST2 client target ${wrapperTarget} is missing: find JUCE first")
    endif()
    get_target_property(modules juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    if(PMA_JUCE_COPY_MODULES AND modules STREQUAL PMA_JUCE_COPY_MODULES)
        return() # the whole copy is patched already
    endif()

    # Redo the copy only when a patch or the installed module changed, so that nothing
    # recompiles otherwise.
    pmaJucePatchScripts(patches "${PROJECT_SOURCE_DIR}/platform/juce-patches")
    pmaJucePatchFingerprint(fingerprint "${modules}" "${modules}/${module}/VST/juce_VST_Wrapper.cpp" ${patches})

    set(destination "${CMAKE_BINARY_DIR}/juce-plugin-client")
    set(copy "${destination}/modules")
    set(stamp "${destination}/.prepared")
    set(previous "")
    if(EXISTS "${stamp}")
        file(READ "${stamp}" previous)
    endif()
    if(NOT previous STREQUAL fingerprint)
        message(STATUS "Preparing the patched JUCE plug-in client in ${destination}")
        file(REMOVE_RECURSE "${destination}")
        file(COPY "${modules}/${module}" DESTINATION "${copy}")
        set(PMA_JUCE_MODULES "${copy}")
        foreach(file IN LISTS patches)
            include("${file}")
        endforeach()
        file(WRITE "${stamp}" "${fingerprint}")
    endif()

    # The wrapper's sources from the copy; the rest of JUCE stays Debian's.
    get_target_property(sources ${wrapperTarget} INTERFACE_SOURCES)
    set(redirected "")
    foreach(source IN LISTS sources)
        string(REPLACE "${modules}/${module}/" "${copy}/${module}/" source "${source}")
        list(APPEND redirected "${source}")
    endforeach()
    if(NOT "${copy}/${module}/juce_audio_plugin_client_VST2.cpp" IN_LIST redirected)
        message(FATAL_ERROR "JUCE's VST2 client is not among the sources of ${wrapperTarget}: ${sources}")
    endif()
    set_target_properties(${wrapperTarget} PROPERTIES INTERFACE_SOURCES "${redirected}")
endfunction()

# JUCE 7 gives only its apps a Windows version block; the plug-in DLL gets one here, from the
# same company, product and version that juce_add_plugin was given.
function(pmaAddWindowsVersionInfo sharedCodeTarget dllTarget)
    get_target_property(PMA_COMPANY_NAME ${sharedCodeTarget} JUCE_COMPANY_NAME)
    get_target_property(PMA_PRODUCT_NAME ${sharedCodeTarget} JUCE_PRODUCT_NAME)
    get_target_property(PMA_VERSION ${sharedCodeTarget} JUCE_VERSION)
    if(NOT PMA_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
        message(FATAL_ERROR "${sharedCodeTarget}: version '${PMA_VERSION}' is not major.minor.patch")
    endif()
    set(PMA_VERSION_COMMAS "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0")

    set(rcFile "${CMAKE_CURRENT_BINARY_DIR}/${dllTarget}_VersionInfo.rc")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VersionInfo.rc.in" "${rcFile}" @ONLY)
    target_sources(${dllTarget} PRIVATE "${rcFile}")
endfunction()

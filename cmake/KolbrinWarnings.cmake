# Warnings for our own code. JUCE's module sources are compiled inside the plug-in target
# with JUCE's own flags, so the plug-in's sources get them per file.
set(KOLBRIN_WARNING_FLAGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
                          -Wunused)

add_library(kolbrin_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(kolbrin_warnings INTERFACE ${KOLBRIN_WARNING_FLAGS})
endif()

function(kolbrin_warnings_on_sources)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        # Source properties belong to a directory: the plug-in target lives in core/, so
        # sources that other folders add to it need the property set in its directory too.
        set(scopes DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
        if(TARGET Kolbrin)
            list(APPEND scopes TARGET_DIRECTORY Kolbrin)
        endif()
        set_property(SOURCE ${ARGN} ${scopes} APPEND PROPERTY COMPILE_OPTIONS ${KOLBRIN_WARNING_FLAGS})
    endif()
endfunction()

# A test or tool that uses the plug-in's code in-process: JUCE's headers and configuration
# come from the plug-in target, JUCE's compiled modules from linking it.
function(kolbrin_use_plugin_code target)
    target_link_libraries(${target} PRIVATE Kolbrin)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Kolbrin,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Kolbrin,COMPILE_DEFINITIONS>)
endfunction()
